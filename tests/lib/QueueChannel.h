// A test's end of the IDE-runtime message channel: it queues what arrives for the test's own
// thread, and a raw connection lets a test put bytes on a channel that no CAppCom would send.
#pragma once

#include "lib/AppCom.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <utility>

namespace testchannel {

// Only a broken peer makes a test wait this long for a message.
constexpr std::chrono::seconds kMessageWaitLimit{60};

class CQueueChannel : public lib::CAppCom {
public:
    ~CQueueChannel() override { Stop(); }

    void OnMessage(int code, const std::string& text) override {
        std::lock_guard<std::mutex> hold(mutex);
        received.emplace_back(code, text);
        arrived.notify_all();
    }

    // The next message; code 0 when none came in time.
    std::pair<int, std::string> Next(std::chrono::milliseconds limit = kMessageWaitLimit) {
        std::unique_lock<std::mutex> hold(mutex);
        if (!arrived.wait_for(hold, limit, [this] { return !received.empty(); })) return {0, "nothing arrived"};
        auto message = received.front();
        received.pop_front();
        return message;
    }

    std::size_t Count() {
        std::lock_guard<std::mutex> hold(mutex);
        return received.size();
    }

private:
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::pair<int, std::string>> received;
};

// A plain socket connected to the channel with this handle; -1 when nobody listens there.
inline int RawConnect(lib::CAppCom::Handle handle) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "APPCOMWND." + std::to_string(handle);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

}  // namespace testchannel
