// Reading the runtime's stop and crash reports: whole reports, and short or odd ones that must
// neither throw nor invent a location.
#include "ide/core/debug/BreakState.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

using Lines = std::deque<std::string>;

TEST(BreakStateTest, StopReportsAreReadIntoTheState) {
    struct Case {
        std::string text;
        std::string file;
        std::uint64_t line;
        std::string function;
        Lines locals;
        Lines globals;
    };
    const Case cases[] = {
        {"File: /home/ann/pong.bas\r\nLine: 12\r\nFunction: \r\nVariable: a = 1\r\nVariable: $score = 3\r\n"
         "Variable: b.x = \"hi\"",
         "/home/ann/pong.bas", 12, "", Lines{"a = 1", "b.x = \"hi\""}, Lines{"$score = 3"}},
        {"File: /p.bas\r\nLine: 3\r\nFunction: twice", "/p.bas", 3, "twice", Lines{}, Lines{}},
        // Bare LF line ends, and a line number that is not a number.
        {"File: /p.bas\nLine: x3\nFunction: f\nVariable: n = 1", "/p.bas", 0, "f", Lines{"n = 1"}, Lines{}},
        // A negative line is no line.
        {"File: /p.bas\r\nLine: -4\r\nFunction: ", "/p.bas", 0, "", Lines{}, Lines{}},
        // Lines shorter than their prefix stay whole; an empty variable line is a local.
        {"F\r\nL\r\nFu\r\nVar\r\n\r\n$", "F", 0, "Fu", Lines{"Var", ""}, Lines{"$"}},
        // Exactly as long as the prefix: nothing is left.
        {"File: \r\nLine: \r\nFunction: \r\nVariable: ", "", 0, "", Lines{""}, Lines{}},
    };
    for (const Case& c : cases) {
        const ide::SBreakState state = ide::ParseStopText(c.text);
        EXPECT_EQ(state.error, "") << c.text;
        EXPECT_EQ(state.location.file, c.file) << c.text;
        EXPECT_EQ(state.location.line, c.line) << c.text;
        EXPECT_EQ(state.location.column, 0u) << c.text;
        EXPECT_EQ(state.function, c.function) << c.text;
        EXPECT_EQ(state.locals, c.locals) << c.text;
        EXPECT_EQ(state.globals, c.globals) << c.text;
    }
}

TEST(BreakStateTest, ReportsOfFewerThanThreeLinesGiveNoLocation) {
    for (const char* text : {"", "File: /p.bas", "File: /p.bas\r\nLine: 3", "\r\n"}) {
        const ide::SBreakState state = ide::ParseStopText(text);
        EXPECT_EQ(state.location.file, "") << text;
        EXPECT_EQ(state.location.line, 0u) << text;
        EXPECT_TRUE(state.function.empty() && state.locals.empty() && state.globals.empty()) << text;
    }
}

TEST(BreakStateTest, CrashReportsCarryTheErrorLineFirst) {
    const ide::SBreakState crash =
        ide::ParseCrashText("Stack overflow\r\nFile: /p.bas\r\nLine: 6\r\nFunction: boom\r\nVariable: n = 1050");
    EXPECT_EQ(crash.error, "Stack overflow");
    EXPECT_EQ(crash.location.file, "/p.bas");
    EXPECT_EQ(crash.location.line, 6u);
    EXPECT_EQ(crash.function, "boom");
    EXPECT_EQ(crash.locals, Lines{"n = 1050"});

    // The error alone, or the error and a state too short to read.
    for (const char* text : {"", "Out of memory", "Oops\r\nFile: /p.bas\r\nLine: 2"}) {
        const ide::SBreakState state = ide::ParseCrashText(text);
        EXPECT_EQ(state.error, std::string(text).substr(0, std::string(text).find('\r'))) << text;
        EXPECT_EQ(state.location.file, "") << text;
        EXPECT_EQ(state.location.line, 0u) << text;
    }
}

}  // namespace
