// Uploading a compiled program to the sharing server: one multipart POST over HTTPS with the
// server's certificate checked, answered by the id under which the server keeps the program.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

namespace ide {

// The server takes programs up to this size; a larger one is refused before any request.
constexpr std::size_t kMaxUploadSize = 1'000'000;
// An id is short; a longer answer (an error page, say) is not taken for one.
constexpr std::size_t kMaxIdLength = 259;

// Where the upload's connection goes. Left empty, it goes to the upload address's host and port
// and trusts the system's certificate authorities; tests send it to a loopback server.
struct SUploadRoute {
    std::string connectTo;  // "host:port:address:port", as libcurl's CURLOPT_CONNECT_TO takes it
    std::string caFile;     // a file of trusted certificates in PEM form
};

// Ends an upload from another thread: the upload stops at once and fails. A token serves one
// upload; cancelled before the upload begins, it stops it before any connection.
class CUploadCancel {
public:
    void Cancel();
    bool Cancelled() const { return m_cancelled; }

private:
    friend class CUploadTransfer;
    std::mutex m_mutex;
    std::atomic<bool> m_cancelled{false};
    void* m_transfer = nullptr;  // the running upload's libcurl multi handle, which Cancel wakes
};

// The upload address on the sharing server whose base address is given: "<base>/upload.php",
// beside the "<base>/get.php" that the runtime downloads from, so both keep the base's port and path.
std::string ShareUploadUrl(const std::string& serverAddress);

// What an upload gave: the program's id, or why there is none.
struct SUploadResult {
    std::string id;  // empty when the upload failed
    // Plain text for the user, empty after a success: the address is not HTTPS, the server
    // cannot be reached or its certificate is not trusted, or what the server answered.
    std::string problem;
};

// POSTs the program text to the sharing server's upload address and gives the server's answer,
// up to its first zero byte: the program's id. No id when the address is not HTTPS, the
// connection, the certificate or the transfer fails, when the status is not 2xx, or when the
// answer is empty or longer than kMaxIdLength, or when cancel is cancelled. Blocks until then
// (at most the connect and stall time-outs per step).
SUploadResult UploadProgram(const std::string& text, const SUploadRoute& route = {}, CUploadCancel* cancel = nullptr);

}  // namespace ide
