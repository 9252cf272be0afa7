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
#include <vector>

namespace {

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

    TempFolder temp;
    TempFolder documents;
    const std::string source = documents / "ball.bas";
    basic::SCompiledProgram compiled;
    CRecordingLauncher launcher;
};

TEST_F(ProgramStartTest, RunWritesTheProgramFileAndStartsTheRuntimeOnIt) {
    const std::string programFile = temp / "prog.vmexe";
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
