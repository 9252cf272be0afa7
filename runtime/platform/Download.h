// Downloads for programs (the DownloadFile built-in) and for app links: the bytes behind an
// http or https address, fetched on the calling thread. Any failure gives an empty text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace pimlib {

struct SDownloadLimits {
    // Programs fetch images, sounds and program texts; nothing they use comes near this.
    std::size_t maxBytes = 64 * 1024 * 1024;
    // A download that has not finished by then is given up, so a program never hangs on one.
    long timeoutSeconds = 120;
    long connectTimeoutSeconds = 20;
};

// The body behind the URL. Only http and https are fetched, also on redirects; an HTTP error
// status, a body beyond the size cap, a time-out or a failed certificate check give an empty
// text, and so does every other scheme (no local file is ever read). The call returns when the
// download has ended; while it waits for the network, whileWaiting (when given) is called every
// few hundredths of a second.
std::string DownloadUrl(const std::string& url, const SDownloadLimits& limits = {},
                        const std::function<void()>& whileWaiting = {});

}  // namespace pimlib
