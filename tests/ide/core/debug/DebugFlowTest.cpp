// The Debug command against a fake window: a table of the starts that fail (refused save, compile
// error, no folder for the program file, no runtime), then runs under the built runtime: one to its
// end, one stopped at a breakpoint with the arrow, stepped and stopped, and one started at the same
// moment as a Run of another window. The test's own thread plays the
// window's user-interface thread.
#include "ide/core/debug/DebugFlow.h"

#include "ide/core/build/RunFlow.h"

#include "tests/ide/core/FakeCommandWindow.h"
#include "tests/ide/core/FlowFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

using Journal = std::vector<std::string>;

const std::string kVumo = BRAMBLY_BINARY_DIR "/bin/vumo";

// The runtime runs headless, with its home and settings in the test's folder.
class DebugFlow : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("HOME", folder.Path("").c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.Path("config").c_str(), 1);
        window.runtime = kVumo;
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    bool Has(const std::string& line) const {
        return std::find(window.journal.begin(), window.journal.end(), line) != window.journal.end();
    }

    CFlowFolder folder;
    CFakeCommandWindow window;
};

TEST_F(DebugFlow, StartsThatFailShowWhyAndLeaveNothingRunning) {
    enum class Setup { SaveRefused, Plain, NoTemp, NoRuntime };
    struct SCase {
        const char* name;
        Setup setup;
        const char* source;
        Journal journal;
        const char* page;
    };
    const SCase cases[] = {
        {"save refused", Setup::SaveRefused, "x = 1\n", {"save"}, nullptr},
        {"compile error",
         Setup::Plain,
         "x = (\n",
         {"save", "busy Compiling...", "page", "goto game.bas 1 6 highlight", "end busy"},
         "Error"},
        {"no folder for the program file",
         Setup::NoTemp,
         "x = 1\n",
         {"save", "busy Compiling...", "status Starting debugger...", "page", "end busy"},
         "Cannot write program file"},
        {"no runtime",
         Setup::NoRuntime,
         "x = 1\n",
         {"save", "busy Compiling...", "status Starting debugger...", "page", "end busy"},
         "Cannot start Vumo"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeCommandWindow failing;
        failing.runtime = c.setup == Setup::NoRuntime ? folder.Path("vumo") : kVumo;
        const std::string source = folder.Write("game.bas", c.source);
        if (c.setup != Setup::SaveRefused) failing.savedPath = source;
        setenv("TEMP", (c.setup == Setup::NoTemp ? folder.Path("missing") : folder.Temp()).c_str(), 1);
        // Nor can the cache folder hold it.
        setenv("XDG_CACHE_HOME",
               (c.setup == Setup::NoTemp ? folder.Write("cache", "a file") : folder.Path("cache")).c_str(), 1);
        ide::CDebugFlow flow(failing);
        flow.Debug();
        EXPECT_EQ(failing.journal, c.journal);
        if (c.page) {
            ASSERT_EQ(failing.pages.size(), 1u);
            EXPECT_NE(failing.pages[0].find(c.page), std::string::npos) << failing.pages[0];
        }
        EXPECT_FALSE(flow.State().running);
    }
}

TEST_F(DebugFlow, ARunToItsEnd) {
    window.savedPath = folder.Write("game.bas", "a = 1\nQuit()\n");
    ide::CDebugFlow flow(window);
    flow.Debug();
    EXPECT_EQ(window.journal, (Journal{"save", "busy Compiling...", "status Starting debugger...", "phase started",
                                       "page", "watch", "end busy"}));
    EXPECT_NE(window.pages.back().find("Program is running"), std::string::npos) << window.pages.back();
    EXPECT_TRUE(flow.State().running);

    window.journal.clear();
    ASSERT_TRUE(window.RunUntil("update"));  // the hello
    EXPECT_EQ(window.journal, (Journal{"phase connected", "update"}));
    ASSERT_TRUE(window.RunUntil("update"));  // the end, found by the watch
    EXPECT_EQ(window.journal, (Journal{"phase connected", "update", "page", "clear arrows", "phase ended", "update"}));
    EXPECT_NE(window.pages.back().find("Program stopped"), std::string::npos) << window.pages.back();
    EXPECT_FALSE(flow.State().running);
}

TEST_F(DebugFlow, StopAtABreakpointStepAndStop) {
    const std::string source = folder.Write("game.bas", "a = 1\nb = a + 1\nc = b * 2\nQuit()\n");
    window.savedPath = source;
    window.breakpoints = {{source, {2}}};
    ide::CDebugFlow flow(window);
    flow.Debug();
    ASSERT_TRUE(window.RunUntil("update"));  // the hello
    EXPECT_TRUE(Has("phase connected"));
    window.journal.clear();
    ASSERT_TRUE(window.RunUntil("update"));  // the stop
    EXPECT_EQ(window.journal, (Journal{"front", "page", "goto game.bas 2 0 arrow", "update"}));
    EXPECT_NE(window.pages.back().find("Program Interrupted"), std::string::npos) << window.pages.back();
    EXPECT_TRUE(flow.State().atBreak);

    window.journal.clear();
    flow.StepOver();
    EXPECT_EQ(window.journal, (Journal{"page", "clear arrows"}));
    EXPECT_NE(window.pages.back().find("Step Over requested"), std::string::npos);
    ASSERT_TRUE(window.RunUntil("update"));
    EXPECT_EQ(window.journal, (Journal{"page", "clear arrows", "front", "page", "goto game.bas 3 0 arrow", "update"}));

    // Stop asks the runtime to end: nothing more can be asked of it, and its end is shown when it
    // has come.
    window.journal.clear();
    flow.Stop();
    EXPECT_EQ(window.journal, (Journal{"update"}));
    EXPECT_TRUE(flow.State().ending);
    ASSERT_TRUE(window.RunUntil("update"));
    EXPECT_EQ(window.journal, (Journal{"update", "page", "clear arrows", "phase ended", "update"}));
    EXPECT_NE(window.pages.back().find("Program stopped"), std::string::npos);
    EXPECT_FALSE(flow.State().running);
}

// Debug in one window and Run in another at the same moment: the debugger debugs its own program
// (it stops at the breakpoint there), and once its run has ended its program file is gone, while
// the Run's stays for the runtime it was handed to.
TEST_F(DebugFlow, DebugAndRunAtOnceEachRunTheirOwnProgram) {
    const std::string source = folder.Write("game.bas", "a = 1\nb = a + 1\nQuit()\n");
    window.savedPath = source;
    window.breakpoints = {{source, {2}}};
    ide::CDebugFlow flow(window);
    flow.Debug();
    CFakeCommandWindow other;
    other.savedPath = folder.Write("other.bas", "PROGRAM \"Other\"\nx = 1\n");
    ide::Run(other);
    ASSERT_TRUE(window.RunUntil("update"));  // the hello
    window.journal.clear();
    ASSERT_TRUE(window.RunUntil("update"));  // the stop
    EXPECT_EQ(window.journal, (Journal{"front", "page", "goto game.bas 2 0 arrow", "update"}));
    flow.Stop();

    const std::string started = other.journal.at(3);
    const std::string startText = "start /ide/vumo ";
    ASSERT_EQ(started.rfind(startText, 0), 0u) << started;
    const std::filesystem::path runFile = started.substr(startText.size());
    const std::filesystem::path privateFolder = folder.Temp() + "/brambly-" + std::to_string(getuid());
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(privateFolder)) left.push_back(entry.path());
    EXPECT_EQ(left, std::vector<std::filesystem::path>{runFile.parent_path()});
}

// The IDE killed (kill -9) while its program stands at a break leaves no program file behind,
// neither in its private temporary folder nor in the cache folder it falls back to: the file goes
// as soon as the runtime has read it. A child process plays the IDE.
TEST_F(DebugFlow, AnIdeKilledDuringDebugLeavesNoProgramFile) {
    const std::string source = folder.Write("game.bas", "a = 1\nb = 2\nQuit()\n");
    const std::pair<const char*, std::string> places[] = {
        {"private folder", folder.Temp()},
        {"cache fallback", folder.Path("cache") + "/Brambly/temp"},
    };
    for (const auto& [name, runFolders] : places) {
        SCOPED_TRACE(name);
        if (runFolders != folder.Temp()) setenv("TEMP", folder.Path("missing").c_str(), 1);
        int atBreak[2];
        ASSERT_EQ(pipe(atBreak), 0);
        const pid_t ide = fork();
        if (ide == 0) {
            close(atBreak[0]);
            CFakeCommandWindow child;
            child.runtime = kVumo;
            child.savedPath = source;
            child.breakpoints = {{source, {2}}};
            ide::CDebugFlow flow(child);
            flow.Debug();
            const bool stopped = child.RunUntil("update") && child.RunUntil("update");  // the hello, the stop
            const char said = stopped ? 'y' : 'n';
            [[maybe_unused]] const ssize_t written = write(atBreak[1], &said, 1);
            pause();
            _exit(0);
        }
        close(atBreak[1]);
        char said = 0;
        EXPECT_EQ(read(atBreak[0], &said, 1), 1);
        close(atBreak[0]);
        EXPECT_EQ(said, 'y');
        kill(ide, SIGKILL);
        waitpid(ide, nullptr, 0);
        ASSERT_TRUE(std::filesystem::exists(runFolders));
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(runFolders))
            if (entry.path().filename().string().rfind("run-", 0) == 0) left.push_back(entry.path().string());
        EXPECT_EQ(left, std::vector<std::string>{});
    }
}

}  // namespace
