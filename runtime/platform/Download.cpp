// Downloads through libcurl: the body goes straight into memory (no cache file is left behind),
// restricted to http and https with certificate checks, an error on HTTP failures, time-outs
// and a size cap.
#include "runtime/platform/Download.h"

#include "runtime/platform/PimImplSdl.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace pimlib {

namespace {

constexpr long kMaxRedirects = 10;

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

}  // namespace

std::string DownloadUrl(const std::string& url, const SDownloadLimits& limits) {
    if (!HasWebScheme(url)) return {};
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return {};
    SBody body{{}, limits.maxBytes};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, limits.timeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(handle) != CURLE_OK) return {};
    return std::move(body.bytes);
}

std::string CPimImplSdl::DownloadFile(const std::string& url) {
    return DownloadUrl(url);
}

}  // namespace pimlib
