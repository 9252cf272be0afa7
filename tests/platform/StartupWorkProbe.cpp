// A library preloaded (LD_PRELOAD) into the runtime under test. It holds the runtime's first image
// decode, the window icon's, which is start-up work on a thread of its own, for longer than the
// runtime takes to reach its end or a fork at its start, and notes in the file named by
// STARTUP_WORK_PROBE_LOG each fork, spawn and exit of the process meanwhile: the runtime must let
// its start-up work end before any of them.
#include <stb/stb_image.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Far longer than a runtime without a display, or with a program that quits or opens a dialog at
// once, needs to get there.
constexpr std::chrono::milliseconds kHold{1500};

std::atomic<bool> firstDecode{true};
std::atomic<bool> decoding{false};

void NoteIfDecoding(const char* what) {
    if (!decoding.load()) return;
    const char* path = std::getenv("STARTUP_WORK_PROBE_LOG");
    const int fd = path != nullptr ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    if (fd < 0) return;
    const std::string line = std::string(what) + " during start-up work\n";
    [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
    close(fd);
}

// The wrapped library's own function of that name.
template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

stbi_uc* stbi_load_from_memory(const stbi_uc* buffer, int length, int* x, int* y, int* channels, int wanted) {
    static auto* next = Next<decltype(stbi_load_from_memory)>("stbi_load_from_memory");
    const bool hold = firstDecode.exchange(false);
    if (hold) {
        decoding = true;
        std::this_thread::sleep_for(kHold);
    }
    stbi_uc* pixels = next(buffer, length, x, y, channels, wanted);
    if (hold) decoding = false;
    return pixels;
}

pid_t fork() noexcept {
    NoteIfDecoding("fork");
    return Next<decltype(fork)>("fork")();
}

int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const argv[], char* const environment[]) {
    NoteIfDecoding("spawn");
    return Next<decltype(posix_spawnp)>("posix_spawnp")(pid, file, actions, attributes, argv, environment);
}

void exit(int code) noexcept {
    NoteIfDecoding("exit");
    Next<decltype(exit)>("exit")(code);
    __builtin_unreachable();
}

}  // extern "C"
