// The share upload through libcurl: the request is always the same shape (method, path, user
// agent, a multipart body built here with a fixed boundary), never goes through a proxy, and
// is sent only to a server whose certificate checks out.
#include "ide/core/share/ShareUpload.h"

#include "lib/ShareServer.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace ide {

namespace {

constexpr char kUserAgent[] = "BramblyUploader";
constexpr char kBodyPrefix[] =
    "--BramblyBoundary\r\n"
    "Content-Disposition: form-data; name=\"program\"; filename=\"prog.vmexe\"\r\n"
    "Content-Type: text/plain\r\n\r\n";
constexpr char kBodySuffix[] = "\r\n--BramblyBoundary--\r\n";
// The boundary is announced here; "Expect:" and "Accept:" drop libcurl's own headers (no
// 100-continue round trip); the no-cache pair asks every cache on the way to pass the request on.
constexpr const char* kRequestHeaders[] = {
    "Content-Type: multipart/form-data; boundary=BramblyBoundary",
    "Cache-Control: no-cache",
    "Pragma: no-cache",
    "Expect:",
    "Accept:",
};

// Reaching the server (name look-up, connection, TLS handshake) may take this long.
constexpr long kConnectTimeoutSeconds = 60;
// A send or receive that moves no byte for this long ends the upload.
constexpr long kStallTimeoutSeconds = 30;

// The longest wait for the connection's news before the transfer looks at its own timers again.
constexpr int kPollMilliseconds = 1000;

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using CurlMulti = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;
using CurlList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Appends one more entry; false (the list left as it was) when libcurl has no memory for it.
bool Append(CurlList& list, const char* entry) {
    curl_slist* grown = curl_slist_append(list.get(), entry);
    if (!grown) return false;
    list.release();
    list.reset(grown);
    return true;
}

// libcurl's write callback. The answer's room is reserved before the transfer, so appending
// never allocates and nothing can throw here; an answer beyond it ends the transfer.
size_t CollectAnswer(char* data, size_t size, size_t count, void* context) {
    auto* answer = static_cast<std::string*>(context);
    const size_t length = size * count;
    if (length > kMaxIdLength - answer->size()) return 0;
    answer->append(data, length);
    return length;
}

SUploadResult Failed(std::string problem) {
    return {std::string(), std::move(problem)};
}

// Why libcurl ended the upload to url with result, in words for the user; detail is libcurl's
// own account of it, status the server's answer when one came.
std::string UploadProblem(CURLcode result, const std::string& url, const std::string& detail, long status) {
    switch (result) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "The sharing server takes programs over HTTPS only: its address must begin with https:// (it is " +
                   url + ").";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to the sharing server at " + url + " (" + detail + ").";
        case CURLE_OPERATION_TIMEDOUT:
            return "The sharing server at " + url + " did not answer in time (" + detail + ").";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            return "The sharing server's certificate is not trusted on this computer (" + detail + ").";
        case CURLE_HTTP_RETURNED_ERROR:
            return "The sharing server answered with the error " + std::to_string(status) + ".";
        case CURLE_WRITE_ERROR:
            return "The sharing server's answer is longer than a program's id can be.";
        case CURLE_ABORTED_BY_CALLBACK:
            return "The upload was cancelled.";
        default:
            return "The upload failed (" + detail + ").";
    }
}

}  // namespace

// Runs an upload's transfer on a multi handle of its own, whose wait a cancel wakes at once.
class CUploadTransfer {
public:
    // The transfer's result; CURLE_ABORTED_BY_CALLBACK when cancelled.
    static CURLcode Run(CURL* handle, CUploadCancel& cancel) {
        const CurlMulti multi(curl_multi_init(), curl_multi_cleanup);
        if (!multi) return CURLE_OUT_OF_MEMORY;
        if (curl_multi_add_handle(multi.get(), handle) != CURLM_OK) return CURLE_FAILED_INIT;
        const CURLcode result = Watch(cancel, multi.get()) ? Transfer(multi.get(), cancel) : CURLE_ABORTED_BY_CALLBACK;
        Watch(cancel, nullptr);
        curl_multi_remove_handle(multi.get(), handle);
        return result;
    }

private:
    // Tells the token which transfer to wake (null: none any more); false when already cancelled.
    static bool Watch(CUploadCancel& cancel, CURLM* multi) {
        const std::lock_guard<std::mutex> hold(cancel.m_mutex);
        cancel.m_transfer = multi;
        return !cancel.m_cancelled;
    }

    static CURLcode Transfer(CURLM* multi, const CUploadCancel& cancel) {
        while (!cancel.Cancelled()) {
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
            if (running == 0) {
                int left = 0;
                while (const CURLMsg* message = curl_multi_info_read(multi, &left))
                    if (message->msg == CURLMSG_DONE) return message->data.result;
                return CURLE_FAILED_INIT;
            }
            if (curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) return CURLE_FAILED_INIT;
        }
        return CURLE_ABORTED_BY_CALLBACK;
    }
};

void CUploadCancel::Cancel() {
    const std::lock_guard<std::mutex> hold(m_mutex);
    m_cancelled = true;
    if (m_transfer) curl_multi_wakeup(static_cast<CURLM*>(m_transfer));
}

std::string ShareUploadUrl(const std::string& serverAddress) {
    return serverAddress + "/upload.php";
}

SUploadResult UploadProgram(const std::string& text, const SUploadRoute& route, CUploadCancel* cancel) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    const std::string body = kBodyPrefix + text + kBodySuffix;
    const std::string url = ShareUploadUrl(lib::ShareServerAddress());
    CurlList headers(nullptr, curl_slist_free_all);
    for (const char* header : kRequestHeaders)
        if (!Append(headers, header)) return Failed(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
    CurlList connectTo(nullptr, curl_slist_free_all);
    if (!route.connectTo.empty() && !Append(connectTo, route.connectTo.c_str()))
        return Failed(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
    const CurlHandle curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return Failed(curl_easy_strerror(CURLE_FAILED_INIT));

    std::string answer;
    answer.reserve(kMaxIdLength);
    char detail[CURL_ERROR_SIZE] = "";
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!route.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, route.caFile.c_str());
    if (connectTo) curl_easy_setopt(handle, CURLOPT_CONNECT_TO, connectTo.get());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A cancelled upload does not wait for a name look-up that hangs.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, CollectAnswer);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    CUploadCancel notCancelled;
    const CURLcode result = CUploadTransfer::Run(handle, cancel ? *cancel : notCancelled);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK)
        return Failed(UploadProblem(result, url, *detail ? detail : curl_easy_strerror(result), status));
    if (status < 200 || status > 299)
        return Failed("The sharing server answered with the status " + std::to_string(status) + " instead of an id.");
    if (const std::size_t zero = answer.find('\0'); zero != std::string::npos) answer.erase(zero);
    if (answer.empty()) return Failed("The sharing server answered without an id.");
    return {answer, std::string()};
}

}  // namespace ide
