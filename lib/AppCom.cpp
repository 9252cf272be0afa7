// The IDE-runtime message channel over abstract Unix-domain sockets.
// Every message travels on a connection of its own: connect, frame, acknowledgement, close.
// Only peers of the same user are talked to, in both directions (SO_PEERCRED), and a frame that
// is cut short, too long or late is dropped without reaching the handler. The receiver waits on
// all its connections at once and runs the handlers one after another on its own thread.
#include "lib/AppCom.h"

#include "lib/LittleEndian.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

namespace lib {

namespace {

using Clock = std::chrono::steady_clock;

// The frame header: code and text length, both 32-bit little-endian.
constexpr std::size_t kHeaderSize = 8;
// A message larger than this is refused: debug state texts stay far below it, and a stray peer
// must not make the receiver allocate without bound.
constexpr std::uint32_t kMaxMessageSize = 64u * 1024 * 1024;
// The byte the receiver sends back once its handler has returned.
constexpr char kAcknowledgement = 1;
// Handles are drawn at random; a handle already in use by another channel is drawn again.
constexpr int kHandleAttempts = 64;
constexpr CAppCom::Handle kMaxHandle = 0x7FFFFFFF;
constexpr int kListenBacklog = 16;
// Connections whose message is still arriving are read side by side, so a peer that connects and
// sends slowly or nothing holds up no other. Beyond this many, the one that has waited longest is
// dropped to make room.
constexpr std::size_t kMaxIncoming = 32;
// How long a sender waits before it tries again to reach a channel whose queue of new
// connections is full.
constexpr std::chrono::milliseconds kConnectRetryPause{1};
// How much of a message is read from one connection in one go.
constexpr std::size_t kReadChunk = 16 * 1024;

socklen_t MakeAddress(CAppCom::Handle handle, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string name = "APPCOMWND." + std::to_string(handle);
    // Abstract namespace: a leading NUL byte, no file in the file system.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

// The credentials of the process at the other end, when it runs as this user.
std::optional<ucred> SameUserPeer(int socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
    if (credentials.uid != geteuid()) return std::nullopt;
    return credentials;
}

// Rounded up, so that a wait never ends just before its deadline and spins.
int RemainingMs(Clock::time_point end) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The text length a frame's header announces.
std::size_t TextSize(const std::string& frame) {
    return static_cast<std::size_t>(ReadLittleEndian(frame.data() + 4, 4));
}

// Waits until the socket is ready for `events` or the deadline has passed.
bool WaitFor(int socket, short events, Clock::time_point end) {
    for (;;) {
        pollfd entry{socket, events, 0};
        const int result = poll(&entry, 1, RemainingMs(end));
        if (result > 0) return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
        if (result == 0) return false;
        if (errno != EINTR) return false;
    }
}

bool ReadExactly(int socket, char* buffer, std::size_t size, Clock::time_point end) {
    std::size_t done = 0;
    while (done < size) {
        if (!WaitFor(socket, POLLIN, end)) return false;
        const ssize_t got = recv(socket, buffer + done, size - done, MSG_DONTWAIT);
        if (got == 0) return false;
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteExactly(int socket, const char* buffer, std::size_t size, Clock::time_point end) {
    std::size_t done = 0;
    while (done < size) {
        if (!WaitFor(socket, POLLOUT, end)) return false;
        const ssize_t sent = send(socket, buffer + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

// A connected socket to the channel with this handle, or -1. While the channel's queue of new
// connections is full, connecting is tried again until `end`.
int ConnectTo(CAppCom::Handle handle, Clock::time_point end) {
    if (handle <= 0 || handle > kMaxHandle) return -1;
    sockaddr_un address;
    const socklen_t length = MakeAddress(handle, address);
    for (;;) {
        const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (socketFd < 0) return -1;
        if (connect(socketFd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return socketFd;
        const int error = errno;
        close(socketFd);
        if (error != EAGAIN || Clock::now() >= end) return -1;
        std::this_thread::sleep_for(kConnectRetryPause);
    }
}

}  // namespace

// A connection of a peer of this user whose frame is still arriving.
struct CAppCom::SIncoming {
    int socket = -1;
    pid_t pid = 0;
    Clock::time_point end;  // the whole frame must have arrived by then
    std::string bytes;      // header and text received so far
};

CAppCom::~CAppCom() {
    Stop();
}

bool CAppCom::Start() {
    if (running.load()) return own.load() != 0;
    Stop();  // releases what an earlier run of the channel left behind

    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) return false;
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<Handle> pick(1, kMaxHandle);
    Handle handle = 0;
    for (int attempt = 0; attempt < kHandleAttempts && handle == 0; ++attempt) {
        const Handle candidate = pick(random);
        sockaddr_un address;
        const socklen_t length = MakeAddress(candidate, address);
        if (bind(socketFd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
            handle = candidate;
        else if (errno != EADDRINUSE)
            break;
    }
    const int wake = handle != 0 ? eventfd(0, EFD_CLOEXEC) : -1;
    if (handle == 0 || wake < 0 || listen(socketFd, kListenBacklog) != 0) {
        close(socketFd);
        if (wake >= 0) close(wake);
        return false;
    }
    listenSocket = socketFd;
    wakeFd = wake;
    own.store(handle);
    running.store(true);
    thread = std::thread(&CAppCom::ReceiverThread, this);
    return true;
}

void CAppCom::Stop() {
    running.store(false);
    if (wakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
    }
    if (thread.joinable()) thread.join();
    if (listenSocket >= 0) close(listenSocket);
    if (wakeFd >= 0) close(wakeFd);
    listenSocket = -1;
    wakeFd = -1;
    own.store(0);
}

void CAppCom::ReceiverThread() {
    std::vector<SIncoming> incoming;  // the oldest connection first
    while (running.load()) {
        std::vector<pollfd> entries = {{listenSocket, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        Clock::time_point firstEnd = Clock::time_point::max();
        for (const SIncoming& connection : incoming) {
            entries.push_back({connection.socket, POLLIN, 0});
            firstEnd = std::min(firstEnd, connection.end);
        }
        if (poll(entries.data(), entries.size(), incoming.empty() ? -1 : RemainingMs(firstEnd)) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (!running.load() || (entries[1].revents & POLLIN)) break;

        // Entries from the third on stand for `incoming` as it was polled.
        const auto now = Clock::now();
        std::vector<SIncoming> stillArriving;
        for (std::size_t i = 0; i < incoming.size(); ++i) {
            SIncoming& connection = incoming[i];
            bool keep = now < connection.end;
            if (entries[i + 2].revents != 0) {
                if (!ReadAvailable(connection)) {
                    keep = false;
                } else if (IsComplete(connection)) {
                    Deliver(connection);
                    keep = false;
                }
            }
            if (keep)
                stillArriving.push_back(std::move(connection));
            else
                close(connection.socket);
        }
        incoming = std::move(stillArriving);

        if (!(entries[0].revents & POLLIN)) continue;
        const int connection = accept4(listenSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) continue;
        const std::optional<ucred> sender = SameUserPeer(connection);
        if (!sender) {
            close(connection);
            continue;
        }
        if (incoming.size() == kMaxIncoming) {
            close(incoming.front().socket);
            incoming.erase(incoming.begin());
        }
        incoming.push_back({connection, sender->pid, Clock::now() + deadline, {}});
    }
    for (const SIncoming& connection : incoming) close(connection.socket);
    running.store(false);
}

bool CAppCom::ReadAvailable(SIncoming& connection) {
    for (;;) {
        const std::size_t expected =
            connection.bytes.size() < kHeaderSize ? kHeaderSize : kHeaderSize + TextSize(connection.bytes);
        if (connection.bytes.size() == expected) return true;
        char buffer[kReadChunk];
        const ssize_t got =
            recv(connection.socket, buffer, std::min(expected - connection.bytes.size(), kReadChunk), MSG_DONTWAIT);
        if (got == 0) return false;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        connection.bytes.append(buffer, static_cast<std::size_t>(got));
        if (connection.bytes.size() == kHeaderSize && TextSize(connection.bytes) > kMaxMessageSize) return false;
    }
}

bool CAppCom::IsComplete(const SIncoming& connection) {
    return connection.bytes.size() >= kHeaderSize &&
           connection.bytes.size() == kHeaderSize + TextSize(connection.bytes);
}

void CAppCom::Deliver(SIncoming& connection) {
    const auto code = static_cast<std::uint32_t>(ReadLittleEndian(connection.bytes.data(), 4));
    const std::string text = connection.bytes.substr(kHeaderSize);
    senderPid = connection.pid;
    bool handled = true;
    try {
        OnMessage(static_cast<int>(code), text);
    } catch (...) {
        // A handler that fails leaves the message unacknowledged; the sender sees a failed Send.
        handled = false;
    }
    senderPid = 0;
    if (!handled) return;
    const char acknowledgement = kAcknowledgement;
    send(connection.socket, &acknowledgement, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

bool CAppCom::Send(int code, const std::string& text) {
    if (text.size() > kMaxMessageSize) return false;
    const auto end = Clock::now() + deadline;
    const int socketFd = ConnectTo(peer.load(), end);
    if (socketFd < 0) return false;
    std::string frame;
    AppendLittleEndian(frame, static_cast<std::uint32_t>(code), 4);
    AppendLittleEndian(frame, text.size(), 4);
    frame += text;
    char reply = 0;
    const bool delivered = SameUserPeer(socketFd).has_value() &&
                           WriteExactly(socketFd, frame.data(), frame.size(), end) &&
                           ReadExactly(socketFd, &reply, 1, end) && reply == kAcknowledgement;
    close(socketFd);
    return delivered;
}

bool CAppCom::Exists(Handle handle) {
    const int socketFd = ConnectTo(handle, Clock::now());
    if (socketFd < 0) return false;
    close(socketFd);
    return true;
}

}  // namespace lib
