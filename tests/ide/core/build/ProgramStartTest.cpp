// Run and Export after a successful compile, with a launcher that records its calls: which file
// is written, what is started with which arguments, and the record shown for each outcome.
#include "ide/core/build/CompileRoad.h"
#include "ide/core/build/ProgramStart.h"
#include "lib/ExeResources.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"
#include "tests/ide/RecordingLauncher.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kVumo = BRAMBLY_BINARY_DIR "/bin/vumo";

class ProgramStartTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("TEMP", temp.path.c_str(), 1);
        unsetenv("XDG_RUNTIME_DIR");
        setenv("XDG_CACHE_HOME", cache.path.c_str(), 1);
        ASSERT_TRUE(lib::WriteWholeFile(source, "PROGRAM \"Bouncy Ball\"\nx = 1\n"));
        compiled = ide::CompileProgramFile(source, basic::CompilerMode::Build);
        ASSERT_TRUE(compiled.ok) << compiled.result.text;
    }
    void TearDown() override {
        unsetenv("TEMP");
        unsetenv("XDG_CACHE_HOME");
    }

    static void ExpectRecord(const basic::SCompilerMessage& record, uint32_t status, const std::string& text) {
        EXPECT_EQ(record.status, status);
        EXPECT_EQ(record.title, status == basic::Error ? "Error" : "Success");
        EXPECT_EQ(record.text, text);
        EXPECT_EQ(record.location.file, "");
        EXPECT_TRUE(record.helpTopics.empty());
    }

    // This user's own folder inside TEMP, where each run's program file goes.
    std::string PrivateFolder() const { return temp / ("brambly-" + std::to_string(getuid())); }
    // True for "prog.vmexe" in a run's own folder inside the folder.
    static bool IsRunFileIn(const fs::path& file, const fs::path& folder) {
        return file.filename() == "prog.vmexe" && file.parent_path().parent_path() == folder &&
               file.parent_path().filename().string().starts_with("run-");
    }
    // The program file of the last start.
    std::string StartedFile() const { return launcher.launches.back().arguments.at(0); }

    TempFolder temp;
    TempFolder cache;
    TempFolder documents;
    const std::string source = documents / "ball.bas";
    basic::SCompiledProgram compiled;
    CRecordingLauncher launcher;
};

TEST_F(ProgramStartTest, RunWritesTheProgramFileAndStartsTheRuntimeOnIt) {
    ExpectRecord(ide::StartProgram(compiled.programText, "/opt/brambly/vumo", launcher), basic::Success,
                 "Program started");
    const std::string programFile = StartedFile();
    EXPECT_EQ(launcher.launches, (std::vector<SLaunch>{{"/opt/brambly/vumo", {programFile}}}));
    EXPECT_TRUE(IsRunFileIn(programFile, PrivateFolder())) << programFile;
    EXPECT_EQ(fs::status(fs::path(programFile).parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(programFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    std::string written;
    ASSERT_TRUE(lib::ReadWholeFile(programFile, written));
    EXPECT_EQ(written, compiled.programText);
    EXPECT_TRUE(written.starts_with("#program Bouncy Ball\r\n#codepage "));

    // A runtime that does not start leaves no file behind.
    launcher.starts = false;
    ExpectRecord(ide::StartProgram(compiled.programText, "/opt/brambly/vumo", launcher), basic::Error,
                 "Cannot start Vumo");
    EXPECT_NE(StartedFile(), programFile);
    EXPECT_FALSE(fs::exists(fs::path(StartedFile()).parent_path()));
}

// Two Runs at once (two windows of one user): each writes a file of its own, which holds its own
// program when its runtime comes to read it.
TEST_F(ProgramStartTest, TwoRunsAtOnceWriteAProgramFileEach) {
    ASSERT_TRUE(lib::WriteWholeFile(documents / "other.bas", "PROGRAM \"Other\"\ny = 2\n"));
    const basic::SCompiledProgram other = ide::CompileProgramFile(documents / "other.bas", basic::CompilerMode::Build);
    ASSERT_TRUE(other.ok) << other.result.text;
    ExpectRecord(ide::StartProgram(compiled.programText, kVumo, launcher), basic::Success, "Program started");
    ExpectRecord(ide::StartProgram(other.programText, kVumo, launcher), basic::Success, "Program started");
    ASSERT_EQ(launcher.launches.size(), 2u);
    const std::string first = launcher.launches[0].arguments.at(0);
    const std::string second = launcher.launches[1].arguments.at(0);
    EXPECT_NE(first, second);
    std::string written;
    ASSERT_TRUE(lib::ReadWholeFile(first, written));
    EXPECT_EQ(written, compiled.programText);
    ASSERT_TRUE(lib::ReadWholeFile(second, written));
    EXPECT_EQ(written, other.programText);
}

// TEMP shared with other users, who put a link or a pipe named as the program file there, or
// where the private folder goes, or inside that folder while it was open to them: Run never writes
// through a link, never opens a pipe (which would wait for ever; an alarm ends the test should it)
// and never writes into a folder that is not its own; a private folder that cannot be used leaves
// the program file to the fallback in the cache folder.
TEST_F(ProgramStartTest, RunInASharedTempFolderFollowsNoLinkAndOpensNoPipe) {
    enum class Where { Temp, OpenPrivateFolder };
    enum class What { LinkToAFile, Pipe, LinkToAFolder };
    struct Case {
        Where where;
        const char* name;
        What what;
    };
    const std::string privateName = "brambly-" + std::to_string(getuid());
    const Case cases[] = {
        {Where::Temp, "prog.vmexe", What::LinkToAFile},
        {Where::Temp, "prog.vmexe", What::Pipe},
        {Where::OpenPrivateFolder, "prog.vmexe", What::LinkToAFile},
        {Where::OpenPrivateFolder, "prog.vmexe", What::Pipe},
        {Where::Temp, privateName.c_str(), What::LinkToAFolder},
    };
    const std::string victim = documents / "victim.txt";
    const std::string victimFolder = documents / "victim folder";
    alarm(60);
    for (const Case& c : cases) {
        fs::remove_all(temp.path);
        fs::create_directory(temp.path);
        fs::remove_all(victimFolder);
        fs::create_directory(victimFolder);
        ASSERT_TRUE(lib::WriteWholeFile(victim, "someone else's"));
        if (c.where == Where::OpenPrivateFolder) {
            fs::create_directory(PrivateFolder());
            fs::permissions(PrivateFolder(), fs::perms::all);
        }
        const std::string planted = (c.where == Where::Temp ? temp.path : PrivateFolder()) + "/" + c.name;
        if (c.what == What::LinkToAFile) fs::create_symlink(victim, planted);
        if (c.what == What::Pipe) {
            ASSERT_EQ(mkfifo(planted.c_str(), 0666), 0);
        }
        if (c.what == What::LinkToAFolder) fs::create_directory_symlink(victimFolder, planted);
        launcher.launches.clear();

        const basic::SCompilerMessage record = ide::StartProgram(compiled.programText, kVumo, launcher);
        std::string victimText;
        ASSERT_TRUE(lib::ReadWholeFile(victim, victimText));
        EXPECT_EQ(victimText, "someone else's") << planted;
        EXPECT_TRUE(fs::is_empty(victimFolder)) << planted;
        ExpectRecord(record, basic::Success, "Program started");
        const std::string programFile = StartedFile();
        const std::string folder = c.what == What::LinkToAFolder ? cache / "Brambly/temp" : PrivateFolder();
        EXPECT_EQ(launcher.launches, (std::vector<SLaunch>{{kVumo, {programFile}}})) << planted;
        EXPECT_TRUE(IsRunFileIn(programFile, folder)) << planted << " " << programFile;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(programFile))) << planted;
        std::string written;
        ASSERT_TRUE(lib::ReadWholeFile(programFile, written));
        EXPECT_EQ(written, compiled.programText) << planted;
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << planted;
    }
    alarm(0);
}

// Without TEMP, Run uses the cache folder; when that cannot be used either, the page says which
// folders were tried and why, and nothing is started.
TEST_F(ProgramStartTest, RunWithoutAUsableFolderSaysWhereAndWhy) {
    setenv("TEMP", (temp / "no such folder").c_str(), 1);
    ExpectRecord(ide::StartProgram(compiled.programText, kVumo, launcher), basic::Success, "Program started");
    EXPECT_TRUE(IsRunFileIn(StartedFile(), cache / "Brambly/temp")) << StartedFile();

    launcher.launches.clear();
    ASSERT_TRUE(lib::WriteWholeFile(documents / "cache", "a file"));
    setenv("XDG_CACHE_HOME", (documents / "cache").c_str(), 1);
    ExpectRecord(ide::StartProgram(compiled.programText, kVumo, launcher), basic::Error,
                 "Cannot write program file: " + temp / "no such folder/brambly-" + std::to_string(getuid()) +
                     " cannot be made (No such file or directory); " + documents / "cache/Brambly/temp" +
                     " cannot be made (Not a directory)");
    EXPECT_TRUE(launcher.launches.empty());
}

TEST_F(ProgramStartTest, ExportToAProgramFileWritesItWithItsHeaderAndStartsTheRuntime) {
    for (const char* name : {"ball.vmexe", "BALL 2.VMEXE"}) {
        const std::string target = documents / name;
        launcher.launches.clear();
        ExpectRecord(ide::ExportProgram(compiled, target, kVumo, launcher), basic::Success,
                     "VMEXE file generated and started");
        EXPECT_EQ(launcher.launches, (std::vector<SLaunch>{{kVumo, {target}}}));
        std::string written;
        ASSERT_TRUE(lib::ReadWholeFile(target, written));
        EXPECT_EQ(written, compiled.programText);
    }
    launcher.launches.clear();
    ExpectRecord(ide::ExportProgram(compiled, documents / "none/ball.vmexe", kVumo, launcher), basic::Error,
                 "Cannot write program file");
    EXPECT_TRUE(launcher.launches.empty());
}

TEST_F(ProgramStartTest, ExportToAnyOtherNameBuildsAStandAloneProgramAndStartsIt) {
    const std::string target = documents / "ball.exe";
    ExpectRecord(ide::ExportProgram(compiled, target, kVumo, launcher), basic::Success,
                 "Stand-alone program generated and started");
    EXPECT_EQ(launcher.launches, (std::vector<SLaunch>{{target, {}}}));
    // The program resource has no program-name line: the title travels in its own resource.
    std::string program, title;
    ASSERT_TRUE(lib::FindExeResource(target, lib::RT_RCDATA, "PROG_ASM", program));
    ASSERT_TRUE(lib::FindExeResource(target, lib::RT_RCDATA, "PROG_NAME", title));
    EXPECT_EQ(program, lib::JoinLines(compiled.output));
    EXPECT_TRUE(program.starts_with("#codepage "));
    EXPECT_EQ(title, "Bouncy Ball");

    launcher.launches.clear();
    ExpectRecord(ide::ExportProgram(compiled, documents / "other.exe", documents / "no-vumo", launcher), basic::Error,
                 "Cannot create stand-alone program");
    EXPECT_TRUE(launcher.launches.empty());
}

}  // namespace
