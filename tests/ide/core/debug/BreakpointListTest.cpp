// The breakpoint list sent to the runtime, and the one spelling of source paths it shares with
// the compiled program's debug lines.
#include "ide/core/debug/BreakpointList.h"

#include "compiler/CompiledProgram.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Each line number becomes "(line)path". Lines are joined by CRLF with no break after the last
// one, and files keep the order they were given in. A file with no lines, or with an empty path,
// adds nothing.
TEST(BreakpointListTest, OneLinePerBreakpointInDocumentOrder) {
    EXPECT_EQ(ide::BreakpointListText({}), "");
    EXPECT_EQ(ide::BreakpointListText({{"/a/game.bas", {}}}), "");
    EXPECT_EQ(ide::BreakpointListText({{"/a/game.bas", {3, 12}}, {"", {5}}, {"/b/(odd) name.bas", {1}}}),
              "(3)/a/game.bas\r\n(12)/a/game.bas\r\n(1)/b/(odd) name.bas");
}

// Dot segments and doubled slashes go, and backslashes become slashes. A relative path is joined
// to the current folder, and an empty path stays empty. The list text applies the same spelling.
TEST(BreakpointListTest, PathsAreAbsoluteAndLexicallyNormal) {
    const std::string here = std::filesystem::current_path().string();
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {"/a/b/../c/./game.bas", "/a/c/game.bas"},
        {"/a//b/game.bas", "/a/b/game.bas"},
        {"/a\\b\\game.bas", "/a/b/game.bas"},
        {"game.bas", here + "/game.bas"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ide::DebugSourcePath(c.path), c.expected) << c.path;
    EXPECT_EQ(ide::BreakpointListText({{"/a/./b/../game.bas", {7}}}), "(7)/a/game.bas");
}

// A breakpoint set in a used file opened under another spelling still names the file the
// program's debug lines name.
TEST(BreakpointListTest, TheCompilerNamesFilesAsTheListDoes) {
    // The pid in the folder name keeps test runs happening at the same time from sharing a folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("breakpoints-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "lib");
    std::ofstream(folder / "lib" / "tools.bas") << "FUNCTION one()\n  one = 1\nEND FUNCTION\n";
    // Both the main path, through "lib/..", and the USE path, with backslashes and dot segments,
    // are odd spellings. Each must still come out in the debug_file lines exactly as
    // DebugSourcePath spells it.
    const basic::SCompiledProgram compiled =
        basic::CompileProgram(ide::DebugSourcePath((folder / "lib" / ".." / "main.bas").string()),
                              {"USE \"lib\\..\\lib/./tools.bas\"", "x = one()"}, basic::CompilerMode::Debug);
    ASSERT_TRUE(compiled.ok) << compiled.result.text;
    std::set<std::string> debugFiles;
    // rfind at position 0 tests for the prefix, and 11 is the length of "debug_file ".
    for (const std::string& line : compiled.output)
        if (line.rfind("debug_file ", 0) == 0) debugFiles.insert(line.substr(11));
    EXPECT_EQ(debugFiles, (std::set<std::string>{ide::DebugSourcePath((folder / "main.bas").string()),
                                                 ide::DebugSourcePath((folder / "lib/tools.bas").string())}));
    std::filesystem::remove_all(folder);
}

}  // namespace
