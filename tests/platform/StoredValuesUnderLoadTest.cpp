// Stored values while other programs use the store: real "vumo" processes sharing one
// settings.ini. Beside a program that saves in a loop, other programs' saves are all kept and a
// count loaded, increased and saved goes up by one each run; programs saving many values at once
// keep them all, also through lock files left by another user; on a large store that programs
// saving in loops keep busy, programs that save once and quit wait their turn and keep their
// save; while another process holds the store's lock, a load gives the stored value, a save
// lands once the lock is free, and a program that ends meanwhile says what it gave up; where no
// lock can be had, nothing is written. The programs tell the test where they are by downloading
// from a loopback HTTP server.
#include "lib/Text.h"
#include "tests/lib/OtherUser.h"
#include "tests/platform/HeldStoreLock.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/RuntimeProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace runtimeprocess;

// Starts a program as another user (util-linux's setpriv).
const std::string kSetpriv = "/usr/bin/setpriv";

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

    // Starts programs, each with a section of its own, that save 3,000 values over and over until
    // the server tells them to stop, and waits until each is saving.
    void StartLoopSavers(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string target = "/loop/" + std::to_string(i);
            server.Route(target, {200, "go"});
            loopSavers.push_back(Spawn(kVumo,
                                       {scratch.Compile("loop" + std::to_string(i),
                                                        "i = 0\nWHILE 1\n  i = i + 1\n"
                                                        "  SaveNumericValue(\"loop\" & i % 3000, i)\n"
                                                        "  IF i % 50 = 0 THEN\n"
                                                        "    IF DownloadFile(\"" +
                                                            server.Base() + target +
                                                            "\") = \"stop\" THEN\n      Quit()\n    END IF\n"
                                                            "  END IF\nWEND\n")},
                                       scratch));
        }
        for (int i = 0; i < count; ++i) ASSERT_TRUE(WaitFor([&] { return Requested("/loop/" + std::to_string(i)); }));
    }

    // Tells the loop savers to stop; true when each ended with exit code 0.
    bool StopLoopSavers() {
        for (std::size_t i = 0; i < loopSavers.size(); ++i) server.Route("/loop/" + std::to_string(i), {200, "stop"});
        bool stopped = true;
        for (pid_t pid : loopSavers) stopped = WaitForExit(pid) == 0 && stopped;
        loopSavers.clear();
        return stopped;
    }

    // A copy of the runtime in the scratch folder, which another user may run wherever the build
    // is.
    std::string OtherUsersVumo() {
        const fs::path copy = scratch.folder / "vumo";
        if (!fs::exists(copy)) fs::copy_file(kVumo, copy);
        return copy.string();
    }

    // Compiles each source and runs them all at once, as this user or as another; their exit
    // codes. The error output of program i goes to "p<i>.err" in the scratch folder.
    std::vector<int> RunTogether(const std::vector<std::string>& sources, bool asOtherUser = false) {
        std::vector<pid_t> running;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const std::string name = "p" + std::to_string(i);
            const std::string program = scratch.Compile(name, sources[i]);
            const std::string errors = (scratch.folder / (name + ".err")).string();
            const std::string other = std::to_string(testuser::kOtherUser);
            const std::vector<std::string> asOther = {"--reuid=" + other, "--regid=" + other, "--clear-groups",
                                                      OtherUsersVumo(), program};
            running.push_back(Spawn(asOtherUser ? kSetpriv : kVumo, asOtherUser ? asOther : std::vector{program},
                                    scratch, {}, errors));
        }
        std::vector<int> codes;
        for (pid_t pid : running) codes.push_back(WaitForExit(pid));
        return codes;
    }

    // Runs programs that each save one value and quit, all at once beside the loop savers; then
    // stops the loop savers and expects every program's value in the file.
    void ExpectOneKeySaversKeepTheirValues(int count) {
        std::vector<std::string> sources;
        for (int i = 1; i <= count; ++i)
            sources.push_back("SaveStringValue(\"one" + std::to_string(i) + "\", \"kept\")\nQuit()\n");
        for (int code : RunTogether(sources)) EXPECT_EQ(code, 0);
        EXPECT_TRUE(StopLoopSavers());
        EXPECT_EQ(CountHeld("one", count, "kept"), count);
    }

    // Lock files beside the store as a run under another user leaves them: with the mode given,
    // and not this user's to change. As root, the programs are then to run as another user, who
    // owns the settings folder; true when they are.
    bool LeaveForeignLockFiles(fs::perms mode) {
        fs::create_directories(settingsPath.parent_path());
        for (const char* end : {".lock", ".gate"}) {
            WriteFile(settingsPath.string() + end, "");
            fs::permissions(settingsPath.string() + end, mode);
        }
        if (geteuid() != 0) return false;
        for (const fs::path& folder : {settingsPath.parent_path().parent_path(), settingsPath.parent_path()})
            EXPECT_EQ(chown(folder.c_str(), testuser::kOtherUser, testuser::kOtherUser), 0);
        return true;
    }

    // A settings file of about 15 MB, near its limit of 16 MiB: sections of other programs, each of
    // values of 64 KiB. Each turn of a program that saves reads and rewrites all of it.
    void WriteBigStore() {
        const std::string value(2 * 64 * 1024, 'A');
        std::string text;
        for (int section = 0; text.size() < 15'000'000; ++section) {
            text += "[" + lib::HexEncode("big" + std::to_string(section)) + "]\r\n";
            for (int i = 0; i < 7 && text.size() < 15'000'000; ++i)
                text += lib::HexEncode("v" + std::to_string(i)) + "=" + value + "\r\n";
        }
        fs::create_directories(settingsPath.parent_path());
        WriteFile(settingsPath, text);
    }

    CScratch scratch;
    fs::path settingsPath = scratch.folder / "config" / "Brambly" / "settings.ini";
    CLoopbackHttpServer server;
    std::vector<pid_t> loopSavers;
};

TEST_F(StoredValuesUnderLoadTest, BesideALoopSaverTenOneKeySaversKeepTheirValues) {
    StartLoopSavers(1);
    ExpectOneKeySaversKeepTheirValues(10);
}

TEST_F(StoredValuesUnderLoadTest, BesideALoopSaverACountGoesUpByOneEachRun) {
    // Both programs have the same name, which is their title: they share a section.
    ASSERT_EQ(RunVumo({scratch.Compile("counts", "SaveNumericValue(\"count\", 100)\nQuit()\n")}, scratch), 0);
    StartLoopSavers(1);
    const std::string counts =
        scratch.Compile("counts", "SaveNumericValue(\"count\", LoadNumericValue(\"count\", 0) + 1)\nQuit()\n");
    for (int run = 0; run < 5; ++run) EXPECT_EQ(RunVumo({counts}, scratch), 0);
    EXPECT_TRUE(StopLoopSavers());
    EXPECT_TRUE(Holds(Settings(), "count", "105")) << Settings().substr(0, 200);
}

// Three programs saving 300 values each at once, in one section.
std::vector<std::string> ThreeManySavers() {
    std::vector<std::string> sources;
    for (const std::string program : {"a", "b", "c"})
        sources.push_back("FOR i = 1 TO 300\n  SaveStringValue(\"" + program + "\" & i, \"v\")\nNEXT\nQuit()\n");
    return sources;
}

TEST_F(StoredValuesUnderLoadTest, ThreeProgramsSavingAtOnceKeepEveryValue) {
    for (int code : RunTogether(ThreeManySavers())) EXPECT_EQ(code, 0);
    EXPECT_EQ(CountHeld("a", 300, "v") + CountHeld("b", 300, "v") + CountHeld("c", 300, "v"), 900);
}

// Lock files left by a run under another user (root, after a sudo) that this user may only read
// still lock: three programs saving at once keep every value.
TEST_F(StoredValuesUnderLoadTest, LockFilesOfAnotherUserStillLock) {
    const bool asOtherUser =
        LeaveForeignLockFiles(fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (int code : RunTogether(ThreeManySavers(), asOtherUser)) EXPECT_EQ(code, 0);
    EXPECT_EQ(CountHeld("a", 300, "v") + CountHeld("b", 300, "v") + CountHeld("c", 300, "v"), 900);
}

// Lock files this user may not even read: nothing is written without a lock. Each program says
// once that the store cannot be locked, and at its end how many saves it gave up.
TEST_F(StoredValuesUnderLoadTest, WithoutALockNothingIsWritten) {
    const bool asOtherUser = LeaveForeignLockFiles(fs::perms::none);
    for (int code : RunTogether(ThreeManySavers(), asOtherUser)) EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(settingsPath));
    for (int i = 0; i < 3; ++i) {
        const std::string says = ReadFile(scratch.folder / ("p" + std::to_string(i) + ".err"));
        const std::size_t first = says.find("cannot be locked (");
        EXPECT_NE(first, std::string::npos) << says;
        EXPECT_EQ(says.find("cannot be locked (", first + 1), std::string::npos) << says;
        EXPECT_NE(says.find("300 saved values were not stored"), std::string::npos) << says;
    }
}

// On a store of 15 MB, where each turn reads and rewrites the whole file, ten programs saving in
// loops keep the store busy. Five programs that save once and quit wait their turns behind them,
// for as long as the turns go on, and keep their save.
TEST_F(StoredValuesUnderLoadTest, OnABigBusyStoreEveryProgramKeepsItsSave) {
    WriteBigStore();
    StartLoopSavers(10);
    ExpectOneKeySaversKeepTheirValues(5);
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
