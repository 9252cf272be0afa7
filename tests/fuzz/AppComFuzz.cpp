// Fuzz target: the channel's frames. The input goes as raw bytes over one connection to a
// started channel. Only a whole frame (code, length, then at least that many bytes) reaches the
// handler, with exactly its code and text, and is acknowledged; anything else is dropped unseen.
#include "tests/fuzz/FuzzSupport.h"

#include "lib/AppCom.h"
#include "lib/LittleEndian.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace {

constexpr std::size_t kHeaderSize = 8;
// Far above what one local exchange takes; a reply later than this is a hang.
constexpr std::chrono::milliseconds kReplyTimeout{5000};
// The receiver's wait for the rest of a frame; the connection's end cuts it short anyway.
constexpr std::chrono::milliseconds kReceiverDeadline{1000};

class CRecordingChannel : public lib::CAppCom {
public:
    ~CRecordingChannel() override { Stop(); }
    void OnMessage(int code, const std::string& text) override {
        std::lock_guard<std::mutex> guard(mutex);
        received = {static_cast<std::uint32_t>(code), text};
    }
    std::optional<std::pair<std::uint32_t, std::string>> Take() {
        std::lock_guard<std::mutex> guard(mutex);
        return std::exchange(received, std::nullopt);
    }

private:
    std::mutex mutex;
    std::optional<std::pair<std::uint32_t, std::string>> received;
};

CRecordingChannel& Channel() {
    static CRecordingChannel channel;
    if (channel.GetOwn() == 0) {
        channel.deadline = kReceiverDeadline;
        fuzz::Require(channel.Start(), "the channel starts");
    }
    return channel;
}

int Connect(lib::CAppCom::Handle handle) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "APPCOMWND." + std::to_string(handle);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    fuzz::Require(socketFd >= 0 && connect(socketFd, reinterpret_cast<const sockaddr*>(&address), length) == 0,
                  "the channel accepts a connection");
    return socketFd;
}

// Sends the bytes, ends the sending side and waits for the acknowledgement or the close. Calls
// cut short by a signal (libFuzzer's timer) go on.
bool Exchange(int socketFd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t sent = send(socketFd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) break;  // the receiver closed early: it dropped the frame
        done += static_cast<std::size_t>(sent);
    }
    shutdown(socketFd, SHUT_WR);
    const auto end = std::chrono::steady_clock::now() + kReplyTimeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd entry{socketFd, POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        fuzz::Require(ready == 1, "the channel answers or closes in time");
        break;
    }
    char reply = 0;
    ssize_t got;
    while ((got = recv(socketFd, &reply, 1, 0)) < 0 && errno == EINTR) {
    }
    return got == 1 && reply == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::InputText(data, size);
    CRecordingChannel& channel = Channel();
    const int socketFd = Connect(channel.GetOwn());
    const bool acknowledged = Exchange(socketFd, bytes);
    close(socketFd);

    const bool whole = size >= kHeaderSize && size - kHeaderSize >= lib::ReadLittleEndian(bytes.data() + 4, 4);
    const auto received = channel.Take();
    fuzz::Require(acknowledged == whole && received.has_value() == whole,
                  "a whole frame, and only a whole frame, is handled and acknowledged");
    if (whole) {
        const std::uint32_t code = static_cast<std::uint32_t>(lib::ReadLittleEndian(bytes.data(), 4));
        const std::size_t length = static_cast<std::size_t>(lib::ReadLittleEndian(bytes.data() + 4, 4));
        fuzz::Require(received->first == code && received->second == bytes.substr(kHeaderSize, length),
                      "the handler gets the frame's code and text");
    }
    return 0;
}
