// Downloads through libcurl: the body goes straight into memory (no cache file is left behind),
// restricted to http and https with certificate checks, an error on HTTP failures, time-outs
// and a size cap. libcurl (with its TLS and protocol libraries) is loaded at the first download.
#include "runtime/platform/Download.h"

#include "runtime/platform/LibraryFunctions.h"
#include "runtime/platform/PimImplSdl.h"

#include <curl/curl.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>

namespace pimlib {

namespace {

constexpr long kMaxRedirects = 10;
// How long a download waits for the network at a time before the caller's waiting work runs again:
// short enough that a closed window ends the program at once.
constexpr int kWaitSliceMs = 50;
constexpr char kCurlLibrary[] = "libcurl.so.4";

// The libcurl functions a download calls, each member named as its function.
struct SCurlCalls {
    decltype(&::curl_global_init) curl_global_init = nullptr;
    decltype(&::curl_easy_init) curl_easy_init = nullptr;
    decltype(&::curl_easy_setopt) curl_easy_setopt = nullptr;
    decltype(&::curl_easy_cleanup) curl_easy_cleanup = nullptr;
    decltype(&::curl_multi_init) curl_multi_init = nullptr;
    decltype(&::curl_multi_add_handle) curl_multi_add_handle = nullptr;
    decltype(&::curl_multi_perform) curl_multi_perform = nullptr;
    decltype(&::curl_multi_poll) curl_multi_poll = nullptr;
    decltype(&::curl_multi_info_read) curl_multi_info_read = nullptr;
    decltype(&::curl_multi_remove_handle) curl_multi_remove_handle = nullptr;
    decltype(&::curl_multi_cleanup) curl_multi_cleanup = nullptr;
};

std::optional<SCurlCalls> LoadCurl() {
    void* library = SDL_LoadObject(kCurlLibrary);
    SCurlCalls calls;
    if (!BRAMBLY_FIND_FUNCTION(library, calls, curl_global_init) ||
        !BRAMBLY_FIND_FUNCTION(library, calls, curl_easy_init) ||
        !BRAMBLY_FIND_FUNCTION(library, calls, curl_easy_setopt) ||
        !BRAMBLY_FIND_FUNCTION(library, calls, curl_easy_cleanup) ||
        !BRAMBLY_FIND_FUNCTION(library, calls, curl_multi_init) ||
        !BRAMBLY_FIND_FUNCTION(library, calls, curl_multi_add_handle) ||
        !BRAMBLY_FIND_FUNCTION(library, calls, curl_multi_perform) ||
        !BRAMBLY_FIND_FUNCTION(library, calls, curl_multi_poll) ||
        !BRAMBLY_FIND_FUNCTION(library, calls, curl_multi_info_read) ||
        !BRAMBLY_FIND_FUNCTION(library, calls, curl_multi_remove_handle) ||
        !BRAMBLY_FIND_FUNCTION(library, calls, curl_multi_cleanup))
        return std::nullopt;
    calls.curl_global_init(CURL_GLOBAL_DEFAULT);
    return calls;
}

// libcurl, loaded and initialised once; null when it cannot be loaded (every download fails then).
const SCurlCalls* Curl() {
    static const std::optional<SCurlCalls> calls = LoadCurl();
    return calls ? &*calls : nullptr;
}

struct SBody {
    std::string bytes;
    std::size_t maxBytes;
};

// libcurl's write callback: a body that grows beyond the cap aborts the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* context) {
    auto* body = static_cast<SBody*>(context);
    const size_t length = size * count;
    if (length > body->maxBytes - body->bytes.size()) return 0;
    body->bytes.append(data, length);
    return length;
}

bool HasWebScheme(const std::string& url) {
    auto startsWith = [&url](const char* scheme, std::size_t length) {
        if (url.size() < length) return false;
        for (std::size_t i = 0; i < length; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return startsWith("http://", 7) || startsWith("https://", 8);
}

// Runs the transfer to its end, calling whileWaiting between waits for the network; whether it
// ended well.
bool Perform(const SCurlCalls& calls, CURL* handle, const std::function<void()>& whileWaiting) {
    const std::unique_ptr<CURLM, decltype(calls.curl_multi_cleanup)> multi(calls.curl_multi_init(),
                                                                           calls.curl_multi_cleanup);
    if (!multi || calls.curl_multi_add_handle(multi.get(), handle) != CURLM_OK) return false;
    bool ok = false;
    for (;;) {
        int running = 0;
        if (calls.curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        if (running == 0) {
            int left = 0;
            while (const CURLMsg* message = calls.curl_multi_info_read(multi.get(), &left))
                if (message->msg == CURLMSG_DONE) ok = message->data.result == CURLE_OK;
            break;
        }
        if (calls.curl_multi_poll(multi.get(), nullptr, 0, kWaitSliceMs, nullptr) != CURLM_OK) break;
        if (whileWaiting) whileWaiting();
    }
    calls.curl_multi_remove_handle(multi.get(), handle);
    return ok;
}

}  // namespace

std::string DownloadUrl(const std::string& url, const SDownloadLimits& limits,
                        const std::function<void()>& whileWaiting) {
    if (!HasWebScheme(url)) return {};
    const SCurlCalls* calls = Curl();
    if (calls == nullptr) return {};
    const std::unique_ptr<CURL, decltype(calls->curl_easy_cleanup)> curl(calls->curl_easy_init(),
                                                                         calls->curl_easy_cleanup);
    if (!curl) return {};
    SBody body{{}, limits.maxBytes};
    CURL* handle = curl.get();
    const auto setOption = calls->curl_easy_setopt;
    setOption(handle, CURLOPT_URL, url.c_str());
    setOption(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    setOption(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setOption(handle, CURLOPT_FOLLOWLOCATION, 1L);
    setOption(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    setOption(handle, CURLOPT_FAILONERROR, 1L);
    setOption(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    setOption(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    setOption(handle, CURLOPT_NOSIGNAL, 1L);
    setOption(handle, CURLOPT_TIMEOUT, limits.timeoutSeconds);
    setOption(handle, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    setOption(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    setOption(handle, CURLOPT_WRITEFUNCTION, AppendBody);
    setOption(handle, CURLOPT_WRITEDATA, &body);
    if (!Perform(*calls, handle, whileWaiting)) return {};
    return std::move(body.bytes);
}

// The window's events are read while the download waits (none reaches the program), so a window
// closed meanwhile ends the program at once.
std::string CPimImplSdl::DownloadFile(const std::string& url) {
    return DownloadUrl(url, {}, [this] { PumpMessages(true); });
}

}  // namespace pimlib
