// The compile road on real files: program text and lines in each mode, the byte-order mark,
// files that cannot be read or are not UTF-8, and an error inside a used file.
#include "compiler/SourcePath.h"
#include "ide/core/build/CompileRoad.h"
#include "lib/Text.h"
#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>

namespace {

using basic::CompilerMode;

class CompileRoadTest : public testing::Test {
protected:
    void SetUp() override { setenv("BRAMBLY_CODEPAGE", "1252", 1); }
    void TearDown() override { unsetenv("BRAMBLY_CODEPAGE"); }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder / name;
        EXPECT_TRUE(lib::WriteWholeFile(path, bytes));
        return path;
    }

    TempFolder folder;
};

TEST_F(CompileRoadTest, BuildGivesTheProgramTextWithItsHeaderAndTheLinesWithout) {
    const std::string path = Write("game.bas", "x = 1\r\nQuit()\r\n");
    const basic::SCompiledProgram compiled = ide::CompileProgramFile(path, CompilerMode::Build);
    ASSERT_TRUE(compiled.ok) << compiled.result.text;
    EXPECT_EQ(compiled.result.status, basic::Success);
    EXPECT_TRUE(compiled.result.text.empty());  // the page shows the default success text
    EXPECT_EQ(compiled.programName, "game");
    EXPECT_EQ(compiled.iconPath, "");
    ASSERT_FALSE(compiled.output.empty());
    EXPECT_EQ(compiled.output.front(), "#codepage 1252");
    EXPECT_EQ(compiled.programText, "#program game\r\n" + lib::JoinLines(compiled.output));
    // Labels start again at every compilation: the same source gives the same text.
    EXPECT_EQ(ide::CompileProgramFile(path, CompilerMode::Build).programText, compiled.programText);

    const basic::SCompiledProgram checked = ide::CompileProgramFile(path, CompilerMode::Check);
    EXPECT_TRUE(checked.ok);
    EXPECT_EQ(checked.programText, "");
}

TEST_F(CompileRoadTest, SourceTextIsUtf8InAFileWithOrWithoutByteOrderMark) {
    // "é" (C3 A9) is 0xE9 in page 1252; "Ж" is not in the page and becomes "?".
    const std::string source = "PROGRAM \"Caf\xC3\xA9 \xD0\x96\"\nx = 1\n";
    const basic::SCompiledProgram plain = ide::CompileProgramFile(Write("plain.bas", source), CompilerMode::Build);
    const basic::SCompiledProgram marked =
        ide::CompileProgramFile(Write("marked.bas", "\xEF\xBB\xBF" + source), CompilerMode::Build);
    ASSERT_TRUE(plain.ok) << plain.result.text;
    ASSERT_TRUE(marked.ok) << marked.result.text;
    EXPECT_EQ(plain.programName, "Caf\xE9 ?");
    EXPECT_EQ(marked.programText, plain.programText);
    // A mark anywhere but at the start is text like any other, and no name.
    const basic::SCompiledProgram inner =
        ide::CompileProgramFile(Write("inner.bas", "x = 1\n\xEF\xBB\xBFy = 2\n"), CompilerMode::Check);
    EXPECT_FALSE(inner.ok);
    EXPECT_EQ(inner.result.location.line, 2u);
}

TEST_F(CompileRoadTest, UnreadableOrMalformedSourceGivesCannotReadProgram) {
    const std::string fifo = folder / "fifo.bas";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A file that cannot be read has no place; a line that is not UTF-8 is named.
    struct Case {
        std::string path;
        std::string text;
        std::uint64_t line;
    };
    const std::string notUtf8 = "Cannot read program: the line is not UTF-8 text";
    const Case cases[] = {
        {folder / "missing.bas", "Cannot read program", 0},
        {folder.path, "Cannot read program", 0},  // a folder
        {fifo, "Cannot read program", 0},         // a pipe nobody writes: refused, not waited on
        {"/dev/zero", "Cannot read program", 0},  // a device that never ends
        {Write("latin1.bas", "PRINT(\"caf\xE9\")\n"), notUtf8, 1},
        {Write("cut.bas", "x = \"\xE2\x82\""), notUtf8, 1},  // ends inside a sequence
        {Write("third.bas", "\xEF\xBB\xBFx = 1\r\ny = \"\xC3\xA9\"\r\nz = \"\xC3\"\r\n"), notUtf8, 3},
    };
    for (const Case& c : cases) {
        const basic::SCompiledProgram compiled = ide::CompileProgramFile(c.path, CompilerMode::Build);
        EXPECT_FALSE(compiled.ok) << c.path;
        EXPECT_EQ(compiled.result.status, basic::Error);
        EXPECT_EQ(compiled.result.title, "Error");
        EXPECT_EQ(compiled.result.text, c.text);
        EXPECT_EQ(compiled.result.location.file, c.line ? basic::NormalizeSourcePath(c.path) : "") << c.path;
        EXPECT_EQ(compiled.result.location.line, c.line) << c.path;
        EXPECT_TRUE(compiled.output.empty());
    }
    EXPECT_EQ(ide::CannotReadProgramRecord().text, "Cannot read program");
}

TEST_F(CompileRoadTest, OnlyRegularFilesWithinTheCompilersSizeAreOpened) {
    const std::string fifo = folder / "fifo.bas";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = Write("large.bas", "");
    ASSERT_EQ(truncate(large.c_str(), static_cast<off_t>(basic::kMaxSourceFileSize) + 1), 0);
    const std::pair<std::string, std::string> cases[] = {
        {Write("game.bas", "x = 1\r\n"), ""},       {folder / "missing.bas", ""},  // left to the open, which says why
        {fifo, "It is not a regular file."},        {"/dev/zero", "It is not a regular file."},
        {folder.path, "It is not a regular file."}, {large, "It is larger than 64 MiB."},
    };
    for (const auto& [path, refusal] : cases) {
        std::string bytes;
        EXPECT_EQ(ide::SourceFileRefusal(lib::ReadWholeFileOutcome(path, bytes, basic::kMaxSourceFileSize)), refusal)
            << path;
    }
}

TEST_F(CompileRoadTest, ErrorInAUsedFileNamesThatFileAndItsPlace) {
    Write("parts.bas", "FUNCTION Add(a, b)\n  Add = a + \nEND FUNCTION\n");
    const std::string main = Write("main.bas", "USE \"parts.bas\"\nx = Add(1, 2)\n");
    for (CompilerMode mode : {CompilerMode::Check, CompilerMode::Build}) {
        const basic::SCompiledProgram compiled = ide::CompileProgramFile(main, mode);
        EXPECT_FALSE(compiled.ok);
        EXPECT_EQ(compiled.result.status, basic::Error);
        EXPECT_EQ(compiled.result.location.file, basic::NormalizeSourcePath(folder / "parts.bas"));
        EXPECT_EQ(compiled.result.location.line, 2u);
        EXPECT_GT(compiled.result.location.column, 0u);
        EXPECT_FALSE(compiled.result.helpTopics.empty());
        EXPECT_EQ(compiled.programText, "");
    }
    // A link error (a function never defined) is found after the last line.
    const basic::SCompiledProgram link =
        ide::CompileProgramFile(Write("link.bas", "x = 1\ny = Missing(x)\n"), CompilerMode::Build);
    EXPECT_FALSE(link.ok);
    EXPECT_EQ(link.result.location.file, basic::NormalizeSourcePath(folder / "link.bas"));
    EXPECT_EQ(link.result.location.line, 2u);
}

}  // namespace
