// The Run command against a fake window: the program file written and the runtime started on
// it, or the page that says why not, for a refused save, a compile error, a runtime that does not
// start and a temporary folder that is not there.
#include "ide/core/build/RunFlow.h"

#include "tests/ide/core/FakeCommandWindow.h"
#include "tests/ide/core/FlowFolder.h"

#include <gtest/gtest.h>

namespace {

using Journal = std::vector<std::string>;

TEST(RunFlow, StartsTheRuntimeOnTheProgramFileOrSaysWhyNot) {
    enum class Setup { SaveRefused, Plain, NotStartable, NoTemp };
    struct SCase {
        const char* name;
        Setup setup;
        const char* source;
        Journal journal;  // "<program file>" stands for its path
        const char* page;
    };
    const SCase cases[] = {
        {"save refused", Setup::SaveRefused, "x = 1\r\n", {"save"}, nullptr},
        {"compile error",
         Setup::Plain,
         "x = (\r\n",
         {"save", "busy Compiling...", "page", "goto main.bas 1 6 highlight", "end busy"},
         "Error"},
        {"started",
         Setup::Plain,
         "PROGRAM \"Ball\"\r\nx = 1\r\n",
         {"save", "busy Compiling...", "status Running...", "start /ide/vumo <program file>", "page", "end busy"},
         "Program started"},
        {"runtime not startable",
         Setup::NotStartable,
         "x = 1\r\n",
         {"save", "busy Compiling...", "status Running...", "start /ide/vumo <program file>", "page", "end busy"},
         "Cannot start Vumo"},
        {"no temporary folder",
         Setup::NoTemp,
         "x = 1\r\n",
         {"save", "busy Compiling...", "status Running...", "page", "end busy"},
         "Cannot write program file"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFlowFolder folder;
        CFakeCommandWindow window;
        const std::string source = folder.Write("main.bas", c.source);
        if (c.setup != Setup::SaveRefused) window.savedPath = source;
        window.starts = c.setup != Setup::NotStartable;
        if (c.setup == Setup::NoTemp) setenv("TEMP", folder.Path("missing").c_str(), 1);
        ide::Run(window);
        Journal expected = c.journal;
        for (std::string& line : expected) {
            if (line == "start /ide/vumo <program file>") line = "start /ide/vumo " + folder.ProgramFile();
        }
        EXPECT_EQ(window.journal, expected);
        if (c.page) {
            ASSERT_EQ(window.pages.size(), 1u);
            EXPECT_NE(window.pages[0].find(c.page), std::string::npos) << window.pages[0];
        }
        if (c.setup == Setup::Plain && std::string(c.page) == "Program started") {
            EXPECT_EQ(CFlowFolder::Read(folder.ProgramFile()).rfind("#program Ball\r\n#codepage ", 0), 0u);
        }
    }
}

}  // namespace
