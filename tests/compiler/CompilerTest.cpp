// The compiler object's driver: modes, the header lines, the link check,
// labels and tables across used files, and the location of driver errors.
#include "tests/compiler/CompilerFixture.h"
#include "tests/lib/OtherUser.h"

#include "compiler/Compiler.h"
#include "compiler/SourcePath.h"
#include "lib/CodePages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <random>
#include <vector>

namespace {

using compilertest::Code;
using compilertest::Compile;
using Lines = std::deque<std::string>;

const std::string kCodePageLine = "#codepage " + std::to_string(lib::ActiveCodePage());

TEST(CompilerTest, EmptySourceGivesOnlyTheHeader) {
    EXPECT_EQ(Compile({}).output, (Lines{"#program test", kCodePageLine}));
    EXPECT_EQ(Compile({"", "  ' only a comment"}).output, (Lines{"#program test", kCodePageLine}));
    EXPECT_EQ(Compile({}, basic::CompilerMode::Debug).output,
              (Lines{"#program test", kCodePageLine, "debug_file /work/test.bas"}));
    EXPECT_TRUE(Compile({}, basic::CompilerMode::Check).output.empty());
}

TEST(CompilerTest, IconLineStandsFirst) {
    compilertest::ScratchFolder folder;
    folder.Write("icon.png", "\x01\xAB");
    const std::string main = folder.Write("game.bas", "");
    const compilertest::SCompilation compilation =
        Compile({"PROGRAM \"Space Game\" ICON \"icon.png\""}, basic::CompilerMode::Build, main);
    ASSERT_TRUE(compilation.succeeded) << compilation.result.text;
    EXPECT_EQ(compilation.output, (Lines{"#icon 01AB", "#program Space Game", kCodePageLine}));
}

TEST(CompilerTest, UndefinedFunctionsAreReportedInNameOrder) {
    const compilertest::SCompilation compilation = Compile({"x = 1", "Zeta()", "beta(x)"});
    EXPECT_EQ(compilation.result.code, 16u);
    EXPECT_EQ(compilation.result.text, "Function is not defined: beta");
    EXPECT_EQ(compilation.result.location.line, 3u);
    EXPECT_EQ(compilation.result.location.column, 1u);
    EXPECT_EQ(compilation.result.location.file, "/work/test.bas");
}

TEST(CompilerTest, FirstErrorStays) {
    const compilertest::SCompilation compilation = Compile({"x = y", "z = w"});
    EXPECT_EQ(compilation.result.text, "Uninitialized local variable: y");
    EXPECT_EQ(compilation.result.helpTopics, (std::deque<int32_t>{1, 3}));
}

TEST(CompilerTest, UsedFileContinuesLabelsAndMergesItsTables) {
    compilertest::ScratchFolder folder;
    folder.Write("lib.bas", "FUNCTION half(n)\nIF n THEN\nEND IF\nhalf = n / 2\nEND FUNCTION\nshared = 1\n");
    const std::string main = folder.Write("main.bas", "");
    const compilertest::SCompilation compilation =
        Compile({"IF 1", "END IF", "USE \"lib.bas\"", "IF half(shared)", "END IF"}, basic::CompilerMode::Build, main);
    ASSERT_TRUE(compilation.succeeded) << compilation.result.text;
    const Lines code = Code(compilation);
    for (int label = 1; label <= 7; ++label)
        EXPECT_EQ(std::count(code.begin(), code.end(), "label label" + std::to_string(label)), 1) << label;
}

TEST(CompilerTest, UsedFileDebugLinesReturnToTheOuterFile) {
    compilertest::ScratchFolder folder;
    const std::string used = basic::NormalizeSourcePath(folder.Write("part.bas", "$p = 1\n"));
    const std::string main = basic::NormalizeSourcePath(folder.Write("main.bas", ""));
    const Lines code = Code(Compile({"x = 1", "USE \"part.bas\"", "y = 2"}, basic::CompilerMode::Debug, main));
    const Lines expected = {
        "debug_file " + main, "debug_line 1", "pushref x",  "push 1", "assign", "debug_line 2",
        "debug_file " + used, "debug_line 1", "pushref $p", "push 1", "assign", "debug_file " + main,
        "debug_line 2",       "debug_line 3", "pushref y",  "push 2", "assign"};
    EXPECT_EQ(code, expected);
}

// A used file that is found but unreadable is named by its path; root reads every file, so
// then the compilation runs as another user.
TEST(CompilerTest, UnreadableUsedFileNamesTheFile) {
    compilertest::ScratchFolder folder;
    const std::string main = folder.Write("main.bas", "");
    folder.Write("locked.bas", "x = 1\n");
    std::filesystem::permissions(folder.Path("locked.bas"), std::filesystem::perms::none);
    const auto check = [&main] {
        const compilertest::SCompilation compilation =
            Compile({"USE \"locked.bas\""}, basic::CompilerMode::Build, main);
        // Named by its path, and said to be unreadable rather than missing.
        const std::string& text = compilation.result.text;
        return compilation.result.code == 6u && text.rfind("Source file cannot be read: /", 0) == 0 &&
               text.ends_with("/locked.bas") && compilation.result.location.line == 1u &&
               compilation.result.location.column == 5u;
    };
    if (getuid() != 0) {
        EXPECT_TRUE(check());
        return;
    }
    std::filesystem::permissions(folder.Path(""), std::filesystem::perms::all);  // let the other user in
    EXPECT_TRUE(testuser::CheckAsUser(testuser::kOtherUser, check));
}

// Only regular files up to the size limit are read, by USE and as resources, in a check as in a
// build: a pipe that nobody writes, a device that never ends, a file one byte too large and a file
// of the system that claims no size and never ends are refused at once, each saying why. An alarm
// ends the test should a read wait.
TEST(CompilerTest, PipesDevicesAndTooLargeFilesAreRefused) {
    compilertest::ScratchFolder folder;
    const std::string main = folder.Write("main.bas", "");
    ASSERT_EQ(mkfifo(folder.Path("fifo.bas").c_str(), 0600), 0);
    folder.Write("huge.bas", "");
    ASSERT_EQ(truncate(folder.Path("huge.bas").c_str(), basic::kMaxSourceFileSize + 1), 0);
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {folder.Path("fifo.bas"), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {folder.Path("huge.bas"), "is larger than 64 MiB"},
        {"/proc/self/pagemap", "is larger than 64 MiB"},
    };
    alarm(120);
    for (const Case& c : cases) {
        for (basic::CompilerMode mode : {basic::CompilerMode::Check, basic::CompilerMode::Build}) {
            const compilertest::SCompilation used = Compile({"USE \"" + c.path + "\""}, mode, main);
            EXPECT_EQ(used.result.code, 6u) << c.path;
            EXPECT_EQ(used.result.text, "Source file " + c.why + ": " + c.path);
            const compilertest::SCompilation resource = Compile({"x = #\"" + c.path + "\""}, mode, main);
            EXPECT_EQ(resource.result.code, 3u) << c.path;
            EXPECT_EQ(resource.result.text, "Resource file " + c.why + ": " + c.path);
        }
    }
    alarm(0);
}

TEST(CompilerTest, ProgramInUsedFileDoesNotNameTheMainProgram) {
    compilertest::ScratchFolder folder;
    folder.Write("part.bas", "PROGRAM \"Part\"\n");
    const std::string main = folder.Write("main.bas", "");
    EXPECT_EQ(Compile({"USE \"part.bas\""}, basic::CompilerMode::Build, main).programName, "main");
}

// Lines of random tokens from the whole vocabulary of the language, in every
// mode: the compiler ends with a result and never crashes or hangs.
TEST(CompilerTest, TokenSoupNeverCrashes) {
    const std::vector<std::string> vocabulary = {
        "IF",    "THEN",  "ELSE", "ELSEIF", "END",    "FUNCTION",   "BYREF",     "FOR",  "TO",  "DOWNTO", "STEP",
        "NEXT",  "WHILE", "WEND", "NULL",   "EXIT",   "USE",        "PROGRAM",   "ICON", "AND", "OR",     "NOT",
        "<",     "<=",    "<>",   ">",      ">=",     "=",          "+",         "-",    "&",   "*",      "/",
        "%",     "^",     "(",    ")",      "[",      "]",          ",",         ".",    "x",   "$g",     "f",
        "print", "1",     "2.5",  "\"t\"",  "\"open", "#\"r.txt\"", "\"x.png\"", "'",    "$",   "#"};
    std::mt19937 random(20261213);
    for (basic::CompilerMode mode : {basic::CompilerMode::Scan, basic::CompilerMode::Check, basic::CompilerMode::Build,
                                     basic::CompilerMode::Debug}) {
        for (int program = 0; program < 300; ++program) {
            Lines source;
            const int lineCount = 1 + random() % 12;
            for (int line = 0; line < lineCount; ++line) {
                std::string text;
                const int tokenCount = random() % 10;
                for (int token = 0; token < tokenCount; ++token)
                    text += vocabulary[random() % vocabulary.size()] + (random() % 3 ? " " : "");
                source.push_back(text);
            }
            const compilertest::SCompilation compilation = Compile(source, mode);
            if (!compilation.succeeded && mode != basic::CompilerMode::Scan) {
                EXPECT_NE(compilation.result.code, 0u);
                EXPECT_GE(compilation.result.location.line, 1u);
                EXPECT_GE(compilation.result.location.column, 1u);
            }
        }
    }
}

}  // namespace
