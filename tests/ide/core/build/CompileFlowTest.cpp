// The Compile command against a fake window: what it asks of the window, in order, and the page it
// shows, for a refused save, a clean program, an error in a used file and a file it cannot read.
#include "ide/core/build/CompileFlow.h"

#include "tests/ide/core/FakeCommandWindow.h"
#include "tests/ide/core/FlowFolder.h"

#include <gtest/gtest.h>

namespace {

using Journal = std::vector<std::string>;

TEST(CompileFlow, ShowsTheOutcomeOfTheCheck) {
    struct SCase {
        const char* name;
        const char* source;  // the main program; null: the save is refused
        Journal journal;
        const char* page;  // what the page says; null: no page
    };
    const SCase cases[] = {
        {"save refused", nullptr, {"save"}, nullptr},
        {"compiles",
         "x = 1\r\n",
         {"save", "busy Compiling...", "page", "end busy"},
         "Program was successfully compiled"},
        {"error in a used file",
         "USE \"parts.bas\"\r\nx = Add(1, 2)\r\n",
         {"save", "busy Compiling...", "page", "goto parts.bas 2 13 highlight", "end busy"},
         "At line #2 at character #13 in file: parts.bas"},
        {"not UTF-8",
         "y = \"caf\xE9\"\r\n",
         {"save", "busy Compiling...", "page", "goto main.bas 1 0 highlight", "end busy"},
         "Cannot read program"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFlowFolder folder;
        folder.Write("parts.bas", "FUNCTION Add(a, b)\r\n  Add = a + )\r\nEND FUNCTION\r\n");
        CFakeCommandWindow window;
        if (c.source) window.savedPath = folder.Write("main.bas", c.source);
        ide::Compile(window);
        EXPECT_EQ(window.journal, c.journal);
        if (c.page) {
            ASSERT_EQ(window.pages.size(), 1u);
            EXPECT_NE(window.pages[0].find(c.page), std::string::npos) << window.pages[0];
        }
        EXPECT_EQ(window.busy, 0);
    }
}

}  // namespace
