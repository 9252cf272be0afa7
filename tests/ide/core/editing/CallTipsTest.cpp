// The table of known functions: built-ins, call-tip texts and the Scan compile refresh.
#include "ide/core/editing/CallTips.h"

#include "compiler/BuiltinDeclarations.h"
#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(CallTips, TipIsTheTrimmedParameterList) {
    const ide::CallTipMap tips = {
        {"Name", "function Name(a, b)"}, {"Spaced", "function Spaced(  a  ) ' note"},
        {"None", "function None()"},     {"Open", "function Open(a, b"},
        {"Bare", "  function Bare  "},   {"Odd", "function Odd) x (y"},
    };
    struct Case {
        const char* name;
        const char* tip;
    };
    // GetCallTip takes the text after the first "(" up to the next ")", or to the end when none
    // follows, and trims it: "Open(a, b" gives "a, b" and "Odd) x (y" gives "y". With no "(" at
    // all, the whole trimmed declaration is returned. Lookup is case-sensitive, so "name" finds
    // nothing, and any unknown name gives an empty tip.
    const Case cases[] = {
        {"Name", "a, b"},          {"Spaced", "a"}, {"None", ""}, {"Open", "a, b"},
        {"Bare", "function Bare"}, {"Odd", "y"},    {"name", ""}, {"Missing", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ide::GetCallTip(tips, c.name), c.tip) << c.name;
}

TEST(CallTips, ScanFindsTheProgramsOwnFunctionsBesideTheBuiltins) {
    const std::string program =
        "x = 1\r\n"
        "FUNCTION Move(dx, dy BYREF) ' steps\r\n"
        "  Move = dx\r\n"
        "END FUNCTION\r\n"
        "if x > 1 then\r\n"  // an open block does not stop a scan
        "function Jump()\r\n";
    // The scan takes CRLF line ends and an upper-case FUNCTION keyword, and it goes on past an IF
    // block that never ends.
    const std::optional<ide::CallTipMap> tips = ide::ScanCallTips(program, "");
    ASSERT_TRUE(tips);
    // The count rises by exactly two, so only the program's functions are added; the assignment to
    // x adds no entry.
    EXPECT_EQ(tips->size(), basic::GetBuiltinFunctions().size() + 2);
    EXPECT_EQ(ide::GetCallTip(*tips, "Move"), "dx, dy BYREF");
    // The map stores the whole declaration line, not only its parameters.
    EXPECT_EQ(tips->at("Jump"), "function Jump()");
    EXPECT_TRUE(tips->contains("DrawLine"));
}

TEST(CallTips, ScanStoppedByAnErrorKeepsWhatItFound) {
    const std::string program =
        "function Before(a)\n"
        "function (broken\n"
        "function After(b)\n";
    // A syntax error ends the scan but does not make it fail. Functions read before the error
    // stay, together with the built-ins, and the lines after it are not read.
    const std::optional<ide::CallTipMap> tips = ide::ScanCallTips(program, "");
    ASSERT_TRUE(tips);
    EXPECT_TRUE(tips->contains("Before"));
    EXPECT_FALSE(tips->contains("After"));
    EXPECT_TRUE(tips->contains("DrawLine"));
}

TEST(CallTips, ScanReadsTheFilesThatTheSavedProgramUses) {
    TempFolder folder;
    ASSERT_TRUE(lib::WriteWholeFile(folder / "shapes.bas", "function Star(x, y)\nend function\n"));
    const std::string program = "use \"shapes.bas\"\nfunction Main()\n";
    // The used file is looked up in the folder of the saved program's path. Here that is the
    // folder, so "shapes.bas" resolves beside "game.bas".
    const std::optional<ide::CallTipMap> saved = ide::ScanCallTips(program, folder / "game.bas");
    ASSERT_TRUE(saved);
    EXPECT_EQ(ide::GetCallTip(*saved, "Star"), "x, y");
    EXPECT_TRUE(saved->contains("Main"));
    // Untitled, the used file is not found and the scan stops there.
    const std::optional<ide::CallTipMap> untitled = ide::ScanCallTips(program, "");
    ASSERT_TRUE(untitled);
    // Main is missing as well, which shows that nothing after the unresolved use line is read.
    EXPECT_FALSE(untitled->contains("Star"));
    EXPECT_FALSE(untitled->contains("Main"));
}

TEST(CallTips, ScanOfMalformedUtf8GivesNothingAndValidUtf8Scans) {
    // Unlike a syntax error, malformed UTF-8 makes the whole scan return nothing. A byte that
    // starts no valid sequence, or a sequence cut off at the end of the text, fails even inside a
    // comment.
    EXPECT_FALSE(ide::ScanCallTips("function Bad(a)\n print(\"\xE9\")\n", ""));
    EXPECT_FALSE(ide::ScanCallTips("function Cut(a) ' \xC3", ""));
    const std::optional<ide::CallTipMap> tips =
        ide::ScanCallTips("print(\"caf\xC3\xA9\")\nfunction Ok(b) ' caf\xC3\xA9\n", "");
    ASSERT_TRUE(tips);
    EXPECT_TRUE(tips->contains("Ok"));
}

}  // namespace
