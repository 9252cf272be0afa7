// Helpers for tests that run the real runtime program: a scratch folder, BASIC sources compiled
// the way the IDE compiles them, and "vumo" started as a child process (headless SDL drivers)
// whose exit code is awaited with a generous safety limit.
#pragma once

#include "tests/programs/ProgramRunner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace runtimeprocess {

namespace fs = std::filesystem;

inline const std::string kVumo = BRAMBLY_BINARY_DIR "/bin/vumo";
// Only a broken runtime comes near this; the child is then killed so the test cannot hang.
constexpr std::chrono::seconds kSafetyLimit{60};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A private folder for one test, also used as HOME and XDG_CONFIG_HOME of the runtime.
class CScratch {
public:
    CScratch() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("vumo-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~CScratch() { fs::remove_all(folder); }

    // Compiles the source (written as name.bas) and writes the program text to name.vmexe.
    std::string Compile(const std::string& name, const std::string& source,
                        basic::CompilerMode mode = basic::CompilerMode::Build) {
        const fs::path bas = folder / (name + ".bas");
        WriteFile(bas, source);
        const basic::SCompiledProgram compiled = programs::CompileSourceFile(bas.string(), mode);
        EXPECT_TRUE(compiled.ok) << compiled.result.text;
        const fs::path vmexe = folder / (name + ".vmexe");
        WriteFile(vmexe, compiled.programText);
        return vmexe.string();
    }

    fs::path folder;
};

// Starts a program with the headless drivers and the scratch folder as home; extra entries
// "NAME=value" are added to the environment (replacing one of the same name), and a bare "NAME"
// takes that name out of it. With an error output file, the program's error output goes there.
inline pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const CScratch& scratch,
                   const std::vector<std::string>& extraEnvironment = {}, const std::string& errorOutput = {}) {
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                            "HOME=" + scratch.folder.string(),
                                            "XDG_CONFIG_HOME=" + (scratch.folder / "config").string()};
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name != "SDL_VIDEODRIVER" && name != "SDL_AUDIODRIVER" && name != "HOME" && name != "XDG_CONFIG_HOME" &&
            name != "BRAMBLY_SHARE_SERVER")
            environment.push_back(text);
    }
    for (const std::string& extra : extraEnvironment) {
        const std::string name = extra.substr(0, extra.find('='));
        std::erase_if(environment, [&](const std::string& entry) { return entry.substr(0, entry.find('=')) == name; });
        if (extra.find('=') != std::string::npos) environment.push_back(extra);
    }
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> result;
        for (std::string& text : texts) result.push_back(text.data());
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> environmentPointers = pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorOutput.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), environmentPointers.data()),
              0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// How often a wait on another process looks again; only a broken runtime keeps a wait going
// up to the safety limit.
constexpr std::chrono::milliseconds kLookAgain{20};

// Calls ready until it is true or the safety limit has passed; its last answer.
inline bool WaitFor(const std::function<bool()>& ready) {
    const auto limit = std::chrono::steady_clock::now() + kSafetyLimit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > limit) return ready();
        std::this_thread::sleep_for(kLookAgain);
    }
    return true;
}

// The child's exit code; -1 when it was killed (by a signal or at the safety limit).
inline int WaitForExit(pid_t pid) {
    if (pid <= 0) {
        ADD_FAILURE() << "the runtime did not start";
        return -1;
    }
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    pollfd entry{pidfd, POLLIN, 0};
    if (pidfd < 0 || poll(&entry, 1, static_cast<int>(std::chrono::milliseconds(kSafetyLimit).count())) != 1) {
        kill(pid, SIGKILL);
        ADD_FAILURE() << "the runtime did not end";
    }
    if (pidfd >= 0) close(pidfd);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ADD_FAILURE() << "the runtime ended by signal " << WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int RunVumo(const std::vector<std::string>& arguments, const CScratch& scratch,
                   const std::vector<std::string>& extraEnvironment = {}, const std::string& program = kVumo) {
    return WaitForExit(Spawn(program, arguments, scratch, extraEnvironment));
}

}  // namespace runtimeprocess
