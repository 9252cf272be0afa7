// Seeing from outside that a process or thread waits for a file's lock: it holds the lock's gate
// (see lib/FileLock.h) while it waits, so the gate is found taken.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace lockgate {

// Only a broken lock keeps a waiter from taking the gate this long.
inline constexpr std::chrono::seconds kSafetyLimit{60};

// True once someone holds the gate of the lock on path, that is, waits for the lock itself;
// false when no one has by the safety limit.
inline bool WaitUntilGateIsTaken(const std::string& path) {
    const int gate = open((path + ".gate").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const auto limit = std::chrono::steady_clock::now() + kSafetyLimit;
    bool taken = false;
    while (!taken && std::chrono::steady_clock::now() < limit) {
        taken = flock(gate, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!taken) {
            flock(gate, LOCK_UN);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    close(gate);
    return taken;
}

}  // namespace lockgate
