// The stored-value built-ins and "settings.ini", run as BASIC programs on the recording
// platform with the settings file in a fresh temporary folder: values survive a second run,
// the file's format, names and sections, two processes saving at the same time, and a store
// that cannot be read, is locked by another process, cannot be written for a moment, or holds
// what killed saves left. Each run ends as a program ends, waiting for its saves to be written.
#include "lib/FileLock.h"
#include "lib/WholeFile.h"
#include "runtime/SettingsFile.h"
#include "runtime/SettingsStore.h"
#include "tests/lib/LockGate.h"
#include "tests/lib/OtherUser.h"
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/FileSizeLimit.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace pimlib {
namespace {

// Only a broken store keeps a test waiting this long for what it waits for.
constexpr std::chrono::seconds kSafetyLimit{60};

// Calls ready until it is true or the safety limit has passed; its last answer.
bool WaitFor(const std::function<bool()>& ready) {
    const auto limit = std::chrono::steady_clock::now() + kSafetyLimit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > limit) return ready();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class StoredValueBuiltinsTest : public testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("brambly-settings-" + std::to_string(getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        settingsPath = (folder / "settings.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The main part of a program, run on a fresh machine on the shared settings file; its saves
    // may still wait to be written.
    std::unique_ptr<SRuntimeRun> RunMain(const std::string& source, const std::string& title = "",
                                         const std::string& programPath = "/opt/brambly/vumo") {
        auto run = std::make_unique<SRuntimeRun>();
        run->platform->settingsPath = settingsPath;
        run->platform->programPath = programPath;
        EXPECT_TRUE(run->Load(CompileBasic(source)));
        run->platform->title = title;  // after the program's own title directive
        EXPECT_TRUE(run->machine->Run()) << source;
        return run;
    }

    // One whole run of a program, ending as a program ends.
    std::unique_ptr<SRuntimeRun> Run(const std::string& source, const std::string& title = "",
                                     const std::string& programPath = "/opt/brambly/vumo") {
        auto run = RunMain(source, title, programPath);
        FinishStoredValues();
        return run;
    }

    std::string FileContent() {
        std::string content;
        lib::ReadWholeFile(settingsPath, content);
        return content;
    }

    std::filesystem::path folder;
    std::string settingsPath;
};

TEST_F(StoredValueBuiltinsTest, TextsAndNumbersSurviveASecondRun) {
    auto first =
        Run("$a = SaveStringValue(\"name\", \"Ann [=] ;\")\n"
            "$b = SaveNumericValue(\"score\", 42.50)\n"
            "SaveStringValue(\"empty\", \"\")\n"
            "SaveNumericValue(\"fromText\", \"7.25\")");
    EXPECT_EQ(Describe(first->Global("$a")), "null");
    EXPECT_EQ(Describe(first->Global("$b")), "null");

    auto second =
        Run("$name = LoadStringValue(\"name\", \"none\")\n"
            "$score = LoadNumericValue(\"score\", 0)\n"
            "$empty = LoadStringValue(\"empty\", \"none\")\n"
            "$fromText = LoadNumericValue(\"fromText\", 0)\n"
            "$scoreText = LoadStringValue(\"score\", \"\")\n"
            "$missing = LoadStringValue(\"missing\", 12.50)\n"
            "$missingNumber = LoadNumericValue(\"missing\", \"3.5\")");
    EXPECT_EQ(Describe(second->Global("$name")), "\"Ann [=] ;\"");
    EXPECT_EQ(Describe(second->Global("$score")), "42.5");
    EXPECT_EQ(Describe(second->Global("$empty")), "\"\"");
    EXPECT_EQ(Describe(second->Global("$fromText")), "7.25");
    EXPECT_EQ(Describe(second->Global("$scoreText")), "\"42.5\"");
    EXPECT_EQ(Describe(second->Global("$missing")), "\"12.5\"");
    EXPECT_EQ(Describe(second->Global("$missingNumber")), "3.5");
}

TEST_F(StoredValueBuiltinsTest, FileHoldsHexadecimalLinesEndingInCrLf) {
    Run("SaveNumericValue(\"hi\", 7)", "", "C:\\G\\x.exe");
    EXPECT_EQ(FileContent(), "[433A5C475C782E657865]\r\n6869=37\r\n");
    // Loading leaves the file as it was.
    Run("x = LoadStringValue(\"hi\", \"\")\ny = LoadNumericValue(\"other\", 1)", "", "C:\\G\\x.exe");
    EXPECT_EQ(FileContent(), "[433A5C475C782E657865]\r\n6869=37\r\n");
}

// A disk that fills up while the settings are written keeps every value stored before.
TEST_F(StoredValueBuiltinsTest, AFullDiskLosesNoStoredValue) {
    Run("SaveStringValue(\"a\", \"first\")\nSaveNumericValue(\"b\", 2)");
    const std::string before = FileContent();
    std::unique_ptr<SRuntimeRun> run;
    {
        const CFileSizeLimit fullDisk(1000);
        run = Run("s = \"0123456789\"\nFOR i = 1 TO 10\ns = s & s\nNEXT\n$r = SaveStringValue(\"big\", s)");
    }
    EXPECT_EQ(Describe(run->Global("$r")), "null");
    EXPECT_EQ(FileContent(), before);
    auto after = Run("$a = LoadStringValue(\"a\", \"\")\n$big = LoadStringValue(\"big\", \"none\")");
    EXPECT_EQ(Describe(after->Global("$a")), "\"first\"");
    EXPECT_EQ(Describe(after->Global("$big")), "\"none\"");
    // No temporary copy is left beside the file and its two lock files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 3);
}

// A program that saves a big text in a loop stores nothing and loses nothing already stored.
TEST_F(StoredValueBuiltinsTest, AValueOverTheLimitStoresNothing) {
    Run("SaveStringValue(\"a\", \"first\")");
    const std::string before = FileContent();
    auto run =
        Run("s = \"0123456789\"\nFOR i = 1 TO 13\ns = s & s\nNEXT\n"
            "FOR i = 1 TO 20\n$r = SaveStringValue(\"big\" & i, s)\nNEXT\n"
            "$a = LoadStringValue(\"a\", \"\")\n$big = LoadStringValue(\"big1\", \"none\")");
    EXPECT_EQ(Describe(run->Global("$r")), "null");
    EXPECT_EQ(Describe(run->Global("$a")), "\"first\"");
    EXPECT_EQ(Describe(run->Global("$big")), "\"none\"");
    EXPECT_EQ(FileContent(), before);
}

TEST_F(StoredValueBuiltinsTest, NamesAreCaseSensitiveAndNonNumbersLoadAsZero) {
    Run("SaveStringValue(\"score\", \"abc\")");
    auto run =
        Run("$upper = LoadStringValue(\"SCORE\", \"default\")\n"
            "$number = LoadNumericValue(\"score\", 5)");
    EXPECT_EQ(Describe(run->Global("$upper")), "\"default\"");
    EXPECT_EQ(Describe(run->Global("$number")), "0");
}

TEST_F(StoredValueBuiltinsTest, TitlesKeepProgramsApart) {
    Run("SaveStringValue(\"who\", \"A\")", "Game A");
    Run("SaveStringValue(\"who\", \"B\")", "Game B");
    Run("SaveStringValue(\"who\", \"untitled\")");
    auto a = Run("$who = LoadStringValue(\"who\", \"\")", "Game A");
    auto b = Run("$who = LoadStringValue(\"who\", \"\")", "Game B");
    auto none = Run("$who = LoadStringValue(\"who\", \"\")");
    EXPECT_EQ(Describe(a->Global("$who")), "\"A\"");
    EXPECT_EQ(Describe(b->Global("$who")), "\"B\"");
    EXPECT_EQ(Describe(none->Global("$who")), "\"untitled\"");
}

TEST_F(StoredValueBuiltinsTest, HandEditedFileIsReadAndRewrittenInOrder) {
    // Section "/p" and key "k" in lower-case digits; a line without "=", a too-short line,
    // blanks around lines and LF-only line ends.
    ASSERT_TRUE(lib::WriteWholeFile(settingsPath,
                                    "  [2f70]  \nno equals sign here\nab\n6b=6f6b\r\n"
                                    "[2F70]\n6A=\n"));
    auto run =
        Run("$k = LoadStringValue(\"k\", \"\")\n$j = LoadStringValue(\"j\", \"none\")\n"
            "SaveStringValue(\"k\", \"new\")\nSaveStringValue(\"a\", \"1\")",
            "", "/p");
    EXPECT_EQ(Describe(run->Global("$k")), "\"ok\"");
    EXPECT_EQ(Describe(run->Global("$j")), "\"\"");
    // One section, spelled as first read; keys in order; the dropped lines are gone.
    EXPECT_EQ(FileContent(), "[2f70]\r\n61=31\r\n6A=\r\n6b=6E6577\r\n");
}

TEST(SettingsFileTest, OddAndForeignDigitsDecodeByTheirLowBits) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("brambly-settings-decode-" + std::to_string(getpid()) + ".ini"))
            .string();
    // "41" is A; an odd "4" leaves the low bits 0; "g" (0x67) counts as 0x67 + 9 = 0x70: low bits 0.
    ASSERT_TRUE(lib::WriteWholeFile(path, "[73]\n61=414\n62=4g\n"));
    {
        const CSettingsFile settings(path);
        EXPECT_EQ(settings.GetValue("s", "a", "?"), "A@");
        EXPECT_EQ(settings.GetValue("s", "b", "?"), "@");
        EXPECT_EQ(settings.GetValue("s", "c", "?"), "?");
        EXPECT_EQ(settings.GetValue("t", "a", "?"), "?");
    }
    std::filesystem::remove(path);
}

TEST(SettingsFileTest, EmptyNameAndEmptyValueSurviveAReread) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("brambly-settings-empty-" + std::to_string(getpid()) + ".ini"))
            .string();
    std::filesystem::remove(path);
    {
        CSettingsFile settings(path);
        settings.SetValue("s", "", "");
        settings.SetValue("s", "x", "1");
        ASSERT_TRUE(settings.Write());
    }
    {
        const CSettingsFile settings(path);
        EXPECT_EQ(settings.GetValue("s", "", "missing"), "");
        EXPECT_EQ(settings.GetValue("s", "x", "missing"), "1");
    }
    std::filesystem::remove(path);
}

// A scratch settings file for the tests that work on CSettingsFile directly.
class SettingsLimitsTest : public testing::Test {
protected:
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() /
                ("brambly-settings-limits-" + std::to_string(getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini"))
                   .string();
        std::filesystem::remove(path);
    }
    void TearDown() override { std::filesystem::remove(path); }

    std::string path;
};

// Sizes in the file: a section "[" hex "]" CR LF, an entry hex "=" hex CR LF. Seven values of 64 KiB
// under two-byte names take 7 * (4 + 1 + 131072 + 2) bytes; with a one-byte section name (header
// 6 bytes) a last value of 65505 bytes fills the section to exactly 1 MiB, with a two-byte name
// (header 8 bytes) one of 65504 bytes does.
TEST_F(SettingsLimitsTest, NamesValuesAndSectionsAreStoredUpToTheirLimits) {
    const std::string big(kMaxStoredValueLength, 'v');
    struct Case {
        std::string key;
        std::size_t valueLength;
        bool stored;
    };
    const Case cases[] = {
        {std::string(kMaxStoredNameLength, 'n'), 1, true},
        {std::string(kMaxStoredNameLength + 1, 'n'), 1, false},
        {"k", kMaxStoredValueLength, true},
        {"k", kMaxStoredValueLength + 1, false},  // a longer value does not replace the stored one
    };
    for (const Case& c : cases) {
        {
            CSettingsFile settings(path);
            EXPECT_EQ(settings.SetValue("s", c.key, std::string(c.valueLength, 'v')), c.stored) << c.key.size();
            ASSERT_TRUE(settings.Write());
        }
        const CSettingsFile settings(path);
        EXPECT_EQ(settings.GetValue("s", c.key, "").size(), c.stored ? c.valueLength : c.key == "k" ? big.size() : 0);
    }

    std::filesystem::remove(path);
    {
        CSettingsFile settings(path);
        for (int i = 0; i < 7; ++i) ASSERT_TRUE(settings.SetValue("s", "k" + std::to_string(i), big));
        EXPECT_FALSE(settings.SetValue("s", "k7", std::string(65506, 'v')));
        EXPECT_TRUE(settings.SetValue("s", "k7", std::string(65505, 'v')));
        EXPECT_FALSE(settings.SetValue("s", "k8", ""));      // a new entry passes the section's limit
        EXPECT_FALSE(settings.SetValue("s", "k7", big));     // so does a longer value
        EXPECT_TRUE(settings.SetValue("s", "k0", "short"));  // a shorter one makes room
        EXPECT_TRUE(settings.SetValue("s", "k0", big));
        EXPECT_TRUE(settings.SetValue("t", "other", "fine"));  // another program's section has its own room
        ASSERT_TRUE(settings.Write());
    }
    std::string file;
    ASSERT_TRUE(lib::ReadWholeFile(path, file));
    EXPECT_EQ(file.find("[74]\r\n"), kMaxSectionSize);  // the first section is exactly 1 MiB
}

TEST_F(SettingsLimitsTest, TheFileIsStoredUpToItsLimit) {
    const std::string big(kMaxStoredValueLength, 'v');
    {
        CSettingsFile settings(path);
        for (int section = 0; section < 16; ++section) {
            const std::string name = "s" + std::string(1, static_cast<char>('a' + section));
            for (int i = 0; i < 7; ++i) ASSERT_TRUE(settings.SetValue(name, "k" + std::to_string(i), big));
            ASSERT_TRUE(settings.SetValue(name, "k7", std::string(65504, 'v')));
        }
        EXPECT_FALSE(settings.SetValue("x", "", ""));  // a new section passes the file's limit
        EXPECT_FALSE(settings.SetValue("sa", "k7", std::string(65505, 'v')));
        ASSERT_TRUE(settings.Write());
    }
    EXPECT_EQ(std::filesystem::file_size(path), kMaxSettingsFileSize);
    // Read afresh, the file gives every value back.
    {
        const CSettingsFile settings(path);
        EXPECT_EQ(settings.GetValue("sa", "k0", "").size(), big.size());
        EXPECT_EQ(settings.GetValue("sp", "k7", "").size(), 65504u);
    }
}

// A file over the limits, written by hand or by an older version: its first 16 MiB of whole lines
// are kept as they stand, also the names, values and sections over the limits a save keeps to, and
// every rewrite keeps them; a file of a terabyte is not read through.
TEST_F(SettingsLimitsTest, AFileOverTheLimitsKeepsItsEntries) {
    const std::string hexValue(2 * kMaxStoredValueLength, 'A');
    const std::string longName(kMaxStoredNameLength + 1, 'f');
    std::string text = "[61]\r\n";  // section "a": two entries too long, then more than 1 MiB
    text += lib::HexEncode(longName) + "=41\r\n";
    text += "6C=" + hexValue + "41\r\n";
    for (int i = 0; i < 10; ++i) text += "6B3" + std::to_string(i) + "=" + hexValue + "\r\n";
    text += "[62]\r\n6B=42\r\n";
    // Sections "c0", "c1", ... of 64 KiB values until the file passes 20 MiB.
    for (int section = 0; text.size() < 20 * 1024 * 1024; ++section) {
        text +=
            "[63" + lib::HexEncode(std::to_string(section % 10)) + lib::HexEncode(std::to_string(section)) + "]\r\n";
        for (int i = 0; i < 4; ++i) text += "6B3" + std::to_string(i) + "=" + hexValue + "\r\n";
    }
    ASSERT_TRUE(lib::WriteWholeFile(path, text));
    const auto expectKept = [&](const CSettingsFile& settings) {
        EXPECT_EQ(settings.GetValue("a", longName, "none"), "A");
        EXPECT_EQ(settings.GetValue("a", "l", "none").size(), kMaxStoredValueLength + 1);
        int kept = 0;
        for (int i = 0; i < 10; ++i)
            kept += settings.GetValue("a", "k" + std::to_string(i), "").size() == kMaxStoredValueLength;
        EXPECT_EQ(kept, 10);
        EXPECT_EQ(settings.GetValue("c00", "k0", "").size(), kMaxStoredValueLength);
    };
    {
        CSettingsFile settings(path);
        expectKept(settings);
        EXPECT_EQ(settings.GetValue("b", "k", ""), "B");
        EXPECT_TRUE(settings.SetValue("b", "k", "C"));
        // What a save adds keeps to the limits: the section over its limit may shrink, not grow.
        EXPECT_FALSE(settings.SetValue("a", "new", ""));
        EXPECT_FALSE(settings.SetValue("a", "k0", std::string(kMaxStoredValueLength + 1, 'v')));
        EXPECT_TRUE(settings.SetValue("a", "k9", "short"));
        ASSERT_TRUE(settings.Write());
    }
    EXPECT_LE(std::filesystem::file_size(path), kMaxSettingsFileSize);
    // Read afresh.
    {
        const CSettingsFile settings(path);
        EXPECT_EQ(settings.GetValue("a", longName, "none"), "A");
        EXPECT_EQ(settings.GetValue("a", "l", "none").size(), kMaxStoredValueLength + 1);
        EXPECT_EQ(settings.GetValue("a", "k8", "").size(), kMaxStoredValueLength);
        EXPECT_EQ(settings.GetValue("a", "k9", ""), "short");
    }

    std::filesystem::resize_file(path, 1ULL << 40);  // the old text, then zeros: no line ends
    {
        CSettingsFile settings(path);
        EXPECT_EQ(settings.GetValue("b", "k", "none"), "C");
        EXPECT_TRUE(settings.SetValue("b", "k", "D"));
        ASSERT_TRUE(settings.Write());
    }
    EXPECT_LE(std::filesystem::file_size(path), kMaxSettingsFileSize);
}

// A store that is there but cannot be read (no permission for this user) is neither read as
// empty nor replaced: a load gives the default and a save stores nothing.
TEST_F(StoredValueBuiltinsTest, AStoreThatCannotBeReadIsNotReplaced) {
    const std::string stored = "[6F74686572]\r\n6B=76\r\n";
    ASSERT_TRUE(lib::WriteWholeFile(settingsPath, stored));
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    std::filesystem::permissions(settingsPath, std::filesystem::perms::none);
    const auto check = [this] {
        CSettingsFile settings(settingsPath);
        return settings.GetValue("other", "k", "default") == "default" && !settings.SetValue("mine", "k", "v");
    };
    EXPECT_TRUE(geteuid() == 0 ? testuser::CheckAsUser(testuser::kOtherUser, check) : check());
    std::filesystem::permissions(settingsPath, std::filesystem::perms::owner_read);
    EXPECT_EQ(FileContent(), stored);
}

// Saves that were killed in the middle left their temporary copies of the file; the next save,
// under the lock, removes them, and nothing else. A load leaves them.
TEST_F(StoredValueBuiltinsTest, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
    const std::vector<std::string> left = {"settings.ini.tmp4242-0", "settings.ini.tmp1-17"};
    const std::vector<std::string> others = {"settings.ini.tmp1-", "settings.ini.tmpx-1", "settings.ini.tmp1-2.bak",
                                             "other.ini.tmp1-1", "settings.ini.lock"};
    for (const std::string& name : left) ASSERT_TRUE(lib::WriteWholeFile((folder / name).string(), "partial"));
    for (const std::string& name : others) ASSERT_TRUE(lib::WriteWholeFile((folder / name).string(), "keep"));
    Run("x = LoadStringValue(\"k\", \"\")");
    for (const std::string& name : left) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    Run("SaveStringValue(\"k\", \"v\")");
    for (const std::string& name : left) EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(settingsPath));
}

// While another process holds the store's lock, a load gives the stored value, a save returns at
// once and the program's own later load sees it; the save is written once the lock is free.
TEST_F(StoredValueBuiltinsTest, AHeldLockDelaysASaveAndNotALoad) {
    Run("SaveStringValue(\"k\", \"stored\")");
    const std::string before = FileContent();
    {
        const lib::CFileLock holder(settingsPath);
        ASSERT_TRUE(holder.IsLocked());
        auto run = RunMain(
            "$k = LoadStringValue(\"k\", \"default\")\nSaveStringValue(\"k\", \"new\")\n"
            "$again = LoadStringValue(\"k\", \"default\")");
        EXPECT_EQ(Describe(run->Global("$k")), "\"stored\"");
        EXPECT_EQ(Describe(run->Global("$again")), "\"new\"");
        EXPECT_EQ(FileContent(), before);
    }
    FinishStoredValues();
    auto after = Run("$k = LoadStringValue(\"k\", \"default\")");
    EXPECT_EQ(Describe(after->Global("$k")), "\"new\"");
    EXPECT_NE(FileContent(), before);
}

// A disk full for a moment (a file-size limit here) while a save waits: the writer's turn fails,
// the save stays pending and the program's own loads give it; once there is room, the writer's
// next try puts it into the file while the program still runs.
TEST_F(StoredValueBuiltinsTest, ASaveThatCannotBeWrittenYetLandsOnceThereIsRoom) {
    Run("SaveStringValue(\"k\", \"stored\")");
    const std::string before = FileContent();
    auto holder = std::make_unique<lib::CFileLock>(settingsPath);
    RunMain("SaveStringValue(\"k\", \"a longer value that does not fit\")");
    ASSERT_TRUE(lockgate::WaitUntilGateIsTaken(settingsPath));  // the writer waits for its turn
    {
        const CFileSizeLimit fullDisk(before.size());
        holder.reset();
        // The writer goes first and fails; this lock is had once its turn has ended.
        holder = std::make_unique<lib::CFileLock>(settingsPath);
    }
    EXPECT_EQ(FileContent(), before);
    auto later = RunMain("$k = LoadStringValue(\"k\", \"default\")");
    EXPECT_EQ(Describe(later->Global("$k")), "\"a longer value that does not fit\"");
    holder.reset();
    EXPECT_TRUE(WaitFor([&] { return FileContent() != before; }));
    EXPECT_EQ(CSettingsFile(settingsPath).GetValue("/opt/brambly/vumo", "k", ""), "a longer value that does not fit");
    FinishStoredValues();
}

// Several runtimes saving at the same moment each read, change and replace the whole file;
// none of them may lose a value another one stored.
TEST_F(StoredValueBuiltinsTest, ProgramsSavingAtOnceKeepEveryValue) {
    constexpr int kProcesses = 4;
    constexpr int kSavesEach = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool stored = true;
            for (int i = 0; i < kSavesEach; ++i)
                stored = SaveStoredValue(settingsPath, "section", std::to_string(p) + "-" + std::to_string(i), "v") &&
                         stored;
            FinishStoredValues();
            _exit(stored ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const CSettingsFile settings(settingsPath);
    int kept = 0;
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kSavesEach; ++i)
            kept += settings.GetValue("section", std::to_string(p) + "-" + std::to_string(i), "") == "v";
    EXPECT_EQ(kept, kProcesses * kSavesEach);
}

}  // namespace
}  // namespace pimlib
