// Stored values while other programs use the store: real "vumo" processes sharing one
// settings.ini. Beside a program that saves in a loop, other programs' saves are all kept and a
// count loaded, increased and saved goes up by one each run; programs saving many values at once
// keep them all; while another process holds the store's lock, a load gives the stored value, a
// save lands once the lock is free, and a program that ends meanwhile says what it gave up.
// The programs tell the test where they are by downloading from a loopback HTTP server.
#include "lib/Text.h"
#include "tests/platform/HeldStoreLock.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/RuntimeProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace runtimeprocess;

// A program that fails with a run-time error (endless recursion) once it reaches `x = fail(1)`.
const std::string kFail = "FUNCTION fail(n)\n  fail = fail(n + 1)\nEND FUNCTION\n";

class StoredValuesUnderLoadTest : public testing::Test {
protected:
    std::string Settings() { return ReadFile(settingsPath); }

    // True when the file holds the value under the name, in any program's section.
    bool Holds(const std::string& file, const std::string& name, const std::string& value) {
        return file.find("\n" + lib::HexEncode(name) + "=" + lib::HexEncode(value) + "\r\n") != std::string::npos;
    }

    int CountHeld(const std::string& prefix, int count, const std::string& value) {
        const std::string file = Settings();
        int held = 0;
        for (int i = 1; i <= count; ++i) held += Holds(file, prefix + std::to_string(i), value);
        return held;
    }

    bool Requested(const std::string& target) {
        const std::vector<std::string> requests = server.Requests();
        return std::find(requests.begin(), requests.end(), target) != requests.end();
    }

    // Starts a program that saves 3,000 values over and over until the server tells it to stop,
    // and waits until it is saving.
    void StartLoopSaver() {
        server.Route("/loop", {200, "go"});
        loopSaver = Spawn(kVumo,
                          {scratch.Compile("loop",
                                           "i = 0\nWHILE 1\n  i = i + 1\n"
                                           "  SaveNumericValue(\"loop\" & i % 3000, i)\n"
                                           "  IF i % 50 = 0 THEN\n"
                                           "    IF DownloadFile(\"" +
                                               server.Base() +
                                               "/loop\") = \"stop\" THEN\n      Quit()\n    END IF\n"
                                               "  END IF\nWEND\n")},
                          scratch);
        ASSERT_TRUE(WaitFor([&] { return Requested("/loop"); }));
    }

    int StopLoopSaver() {
        server.Route("/loop", {200, "stop"});
        return WaitForExit(loopSaver);
    }

    // Compiles each source and runs them all at once; their exit codes.
    std::vector<int> RunTogether(const std::vector<std::string>& sources) {
        std::vector<pid_t> running;
        for (std::size_t i = 0; i < sources.size(); ++i)
            running.push_back(Spawn(kVumo, {scratch.Compile("p" + std::to_string(i), sources[i])}, scratch));
        std::vector<int> codes;
        for (pid_t pid : running) codes.push_back(WaitForExit(pid));
        return codes;
    }

    CScratch scratch;
    fs::path settingsPath = scratch.folder / "config" / "Brambly" / "settings.ini";
    CLoopbackHttpServer server;
    pid_t loopSaver = -1;
};

TEST_F(StoredValuesUnderLoadTest, BesideALoopSaverTenOneKeySaversKeepTheirValues) {
    StartLoopSaver();
    std::vector<std::string> sources;
    for (int i = 1; i <= 10; ++i)
        sources.push_back("SaveStringValue(\"one" + std::to_string(i) + "\", \"kept\")\nQuit()\n");
    for (int code : RunTogether(sources)) EXPECT_EQ(code, 0);
    EXPECT_EQ(StopLoopSaver(), 0);
    EXPECT_EQ(CountHeld("one", 10, "kept"), 10);
}

TEST_F(StoredValuesUnderLoadTest, BesideALoopSaverACountGoesUpByOneEachRun) {
    // Both programs have the same name, which is their title: they share a section.
    ASSERT_EQ(RunVumo({scratch.Compile("counts", "SaveNumericValue(\"count\", 100)\nQuit()\n")}, scratch), 0);
    StartLoopSaver();
    const std::string counts =
        scratch.Compile("counts", "SaveNumericValue(\"count\", LoadNumericValue(\"count\", 0) + 1)\nQuit()\n");
    for (int run = 0; run < 5; ++run) EXPECT_EQ(RunVumo({counts}, scratch), 0);
    EXPECT_EQ(StopLoopSaver(), 0);
    EXPECT_TRUE(Holds(Settings(), "count", "105")) << Settings().substr(0, 200);
}

TEST_F(StoredValuesUnderLoadTest, ThreeProgramsSavingAtOnceKeepEveryValue) {
    std::vector<std::string> sources;
    for (const std::string program : {"a", "b", "c"})
        sources.push_back("FOR i = 1 TO 300\n  SaveStringValue(\"" + program + "\" & i, \"v\")\nNEXT\nQuit()\n");
    for (int code : RunTogether(sources)) EXPECT_EQ(code, 0);
    EXPECT_EQ(CountHeld("a", 300, "v") + CountHeld("b", 300, "v") + CountHeld("c", 300, "v"), 900);
}

// The program loads, saves and reaches the end of its main part while the lock is held, and tells
// the server what it loaded; its save is in the file once the lock is free, while it still runs.
TEST_F(StoredValuesUnderLoadTest, WhileTheLockIsHeldALoadGivesTheStoredValueAndASaveWaits) {
    // Both programs have the same name, which is their title: they share a section.
    ASSERT_EQ(RunVumo({scratch.Compile("waits", "SaveStringValue(\"k\", \"stored\")\nQuit()\n")}, scratch), 0);
    CHeldStoreLock held(settingsPath);
    const pid_t program = Spawn(kVumo,
                                {scratch.Compile("waits",
                                                 "v = LoadStringValue(\"k\", \"default\")\n"
                                                 "SaveStringValue(\"new\", \"saved\")\n"
                                                 "x = DownloadFile(\"" +
                                                     server.Base() + "/main-end/\" & v)\n")},
                                scratch);
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<std::string> requests = server.Requests();
        return !requests.empty();
    }));
    EXPECT_EQ(server.Requests().front(), "/main-end/stored");
    EXPECT_FALSE(Holds(Settings(), "new", "saved"));
    held.Release();
    EXPECT_TRUE(WaitFor([&] { return Holds(Settings(), "new", "saved"); }));
    EXPECT_TRUE(Holds(Settings(), "k", "stored"));
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
}

// With the lock held for ever, a program that ends (by Quit, or by a run-time error) gives its
// saves up after its wait and says so on its error output, naming the store.
TEST_F(StoredValuesUnderLoadTest, AtTheEndASaveThatCannotBeWrittenIsReported) {
    const CHeldStoreLock held(settingsPath);
    const fs::path quitOutput = scratch.folder / "quit.txt";
    const fs::path failOutput = scratch.folder / "fail.txt";
    const pid_t quits = Spawn(
        kVumo, {scratch.Compile("quits", "SaveStringValue(\"a\", \"1\")\nSaveStringValue(\"b\", \"2\")\nQuit()\n")},
        scratch, {}, quitOutput.string());
    const pid_t fails = Spawn(kVumo, {scratch.Compile("fails", kFail + "SaveStringValue(\"c\", \"3\")\nx = fail(1)\n")},
                              scratch, {}, failOutput.string());
    EXPECT_EQ(WaitForExit(quits), 0);
    EXPECT_EQ(WaitForExit(fails), 1);
    const std::string quitSays = ReadFile(quitOutput);
    EXPECT_NE(quitSays.find("2 saved values"), std::string::npos) << quitSays;
    EXPECT_NE(quitSays.find(settingsPath.string()), std::string::npos) << quitSays;
    const std::string failSays = ReadFile(failOutput);
    EXPECT_NE(failSays.find("1 saved value "), std::string::npos) << failSays;
    EXPECT_FALSE(fs::exists(settingsPath));
}

// A program that has saved gets SIGTERM (a logout) while another process holds the store: its
// window goes, and the save waits at the end, to land once the store is free (held here for 3 s,
// or until the program has ended).
TEST_F(StoredValuesUnderLoadTest, ASaveThenSigtermWhileTheStoreIsHeldIsKept) {
    server.Route("/saved", {200, "ok"});
    const fs::path errors = scratch.folder / "errors.txt";
    CHeldStoreLock held(settingsPath);
    const pid_t program = Spawn(kVumo,
                                {scratch.Compile("terminated",
                                                 "SaveStringValue(\"k\", \"kept\")\n"
                                                 "x = DownloadFile(\"" +
                                                     server.Base() + "/saved\")\n")},
                                scratch, {}, errors.string());
    ASSERT_TRUE(WaitFor([&] { return Requested("/saved"); }));
    ASSERT_EQ(kill(program, SIGTERM), 0);
    held.ReleaseAfter(program, std::chrono::seconds(3));
    EXPECT_EQ(WaitForExit(program), 0);
    const std::string said = ReadFile(errors);
    EXPECT_TRUE(Holds(Settings(), "k", "kept")) << said;
    EXPECT_EQ(said.find("not stored"), std::string::npos) << said;
}

}  // namespace
