// A whole compile in each mode: what the result holds after success and after an error.
#include "compiler/CompiledProgram.h"
#include "lib/CodePages.h"
#include "lib/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using basic::CompilerMode;

TEST(CompiledProgramTest, EachModeGivesItsOutputAndProgramText) {
    const std::string codePage = "#codepage " + std::to_string(lib::ActiveCodePage());
    struct Case {
        CompilerMode mode;
        bool hasCode;
        bool hasDebugLines;
    };
    for (const Case& c : {Case{CompilerMode::Scan, false, false}, Case{CompilerMode::Check, false, false},
                          Case{CompilerMode::Build, true, false}, Case{CompilerMode::Debug, true, true}}) {
        const basic::SCompiledProgram compiled = basic::CompileProgram("/work/game.bas", {"x = 1"}, c.mode);
        ASSERT_TRUE(compiled.ok) << compiled.result.text;
        EXPECT_EQ(compiled.sourcePath, "/work/game.bas");
        EXPECT_EQ(compiled.result.status, basic::Success);
        EXPECT_TRUE(compiled.functions.contains("SIN"));
        const bool debugLines =
            std::any_of(compiled.output.begin(), compiled.output.end(),
                        [](const std::string& line) { return line == "debug_file /work/game.bas"; });
        EXPECT_EQ(debugLines, c.hasDebugLines);
        if (c.hasCode) {
            ASSERT_FALSE(compiled.output.empty());
            EXPECT_EQ(compiled.output.front(), codePage);
            EXPECT_EQ(compiled.programText, "#program game\r\n" + lib::JoinLines(compiled.output));
        } else {
            EXPECT_EQ(compiled.programText, "");
        }
    }
}

// Labels count from the start of every compile, so one source always gives one text.
TEST(CompiledProgramTest, TheSameSourceGivesTheSameText) {
    const std::deque<std::string> lines = {"FOR i = 1 TO 2", "  IF i = 1 THEN", "  END IF", "NEXT"};
    const std::string first = basic::CompileProgram("/work/a.bas", lines, CompilerMode::Build).programText;
    EXPECT_NE(first.find("label1"), std::string::npos);
    EXPECT_EQ(basic::CompileProgram("/work/a.bas", lines, CompilerMode::Build).programText, first);
}

// After an error only the record and the functions found so far are kept; Scan mode runs no
// link check, so a call of a function nowhere defined is no error there.
TEST(CompiledProgramTest, AnErrorKeepsTheRecordAndTheFunctionsOnly) {
    const std::deque<std::string> lines = {"FUNCTION Twice(n)", "  Twice = n * 2", "END FUNCTION", "y = Missing(1)"};
    for (CompilerMode mode : {CompilerMode::Check, CompilerMode::Build, CompilerMode::Debug}) {
        const basic::SCompiledProgram compiled = basic::CompileProgram("/work/b.bas", lines, mode);
        EXPECT_FALSE(compiled.ok);
        EXPECT_EQ(compiled.result.code, 16u);
        EXPECT_EQ(compiled.result.location.line, 4u);
        EXPECT_TRUE(compiled.output.empty());
        EXPECT_EQ(compiled.programText, "");
        EXPECT_EQ(compiled.programName, "");
        EXPECT_TRUE(compiled.functions.contains("twice"));
    }
    EXPECT_TRUE(basic::CompileProgram("/work/b.bas", lines, CompilerMode::Scan).ok);
}

}  // namespace
