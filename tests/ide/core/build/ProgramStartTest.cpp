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
        ASSERT_TRUE(lib::WriteWholeFile(source, "PROGRAM \"Bouncy Ball\"\nx = 1\n"));
        compiled = ide::CompileProgramFile(source, basic::CompilerMode::Build);
        ASSERT_TRUE(compiled.ok) << compiled.result.text;
    }
    void TearDown() override { unsetenv("TEMP"); }

    static void ExpectRecord(const basic::SCompilerMessage& record, uint32_t status, const std::string& text) {
        EXPECT_EQ(record.status, status);
        EXPECT_EQ(record.title, status == basic::Error ? "Error" : "Success");
        EXPECT_EQ(record.text, text);
        EXPECT_EQ(record.location.file, "");
        EXPECT_TRUE(record.helpTopics.empty());
    }

    // This user's own folder inside TEMP, where the program file goes.
    std::string PrivateFolder() const { return temp / ("brambly-" + std::to_string(getuid())); }

    TempFolder temp;
    TempFolder documents;
    const std::string source = documents / "ball.bas";
    basic::SCompiledProgram compiled;
    CRecordingLauncher launcher;
};

TEST_F(ProgramStartTest, RunWritesTheProgramFileAndStartsTheRuntimeOnIt) {
    const std::string programFile = PrivateFolder() + "/prog.vmexe";
    ExpectRecord(ide::StartProgram(compiled.programText, "/opt/brambly/vumo", launcher), basic::Success,
                 "Program started");
    EXPECT_EQ(launcher.launches, (std::vector<SLaunch>{{"/opt/brambly/vumo", {programFile}}}));
    std::string written;
    ASSERT_TRUE(lib::ReadWholeFile(programFile, written));
    EXPECT_EQ(written, compiled.programText);
    EXPECT_TRUE(written.starts_with("#program Bouncy Ball\r\n#codepage "));

    launcher.starts = false;
    ExpectRecord(ide::StartProgram(compiled.programText, "/opt/brambly/vumo", launcher), basic::Error,
                 "Cannot start Vumo");
}

// TEMP shared with other users, who put a link or a pipe named as the program file there, or
// where the private folder goes, or inside that folder while it was open to them: Run never writes
// through a link, never opens a pipe (which would wait for ever; an alarm ends the test should it)
// and never writes into a folder that is not its own.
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
        if (c.what == What::LinkToAFolder) {
            ExpectRecord(record, basic::Error, "Cannot write program file");
            EXPECT_TRUE(launcher.launches.empty());
            continue;
        }
        ExpectRecord(record, basic::Success, "Program started");
        const std::string programFile = PrivateFolder() + "/prog.vmexe";
        EXPECT_EQ(launcher.launches, (std::vector<SLaunch>{{kVumo, {programFile}}})) << planted;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(programFile))) << planted;
        std::string written;
        ASSERT_TRUE(lib::ReadWholeFile(programFile, written));
        EXPECT_EQ(written, compiled.programText) << planted;
        EXPECT_EQ(fs::status(PrivateFolder()).permissions(), fs::perms::owner_all) << planted;
    }
    alarm(0);
}

TEST_F(ProgramStartTest, RunWithoutAWritableProgramFileStartsNothing) {
    setenv("TEMP", (temp / "no such folder").c_str(), 1);
    ExpectRecord(ide::StartProgram(compiled.programText, kVumo, launcher), basic::Error, "Cannot write program file");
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
                 "EXE file generated and started");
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
                 "Cannot create EXE file");
    EXPECT_TRUE(launcher.launches.empty());
}

}  // namespace
