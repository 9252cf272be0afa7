// The Run command against a fake window: the program file written and the runtime started on
// it, or the page that says why not, for a refused save, a compile error, a runtime that does not
// start and no folder for the program file; two Runs at once start a program file each.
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
        {"no folder for the program file",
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
        if (c.setup == Setup::NoTemp) {
            // Neither the temporary folder nor the cache folder can hold it.
            setenv("TEMP", folder.Path("missing").c_str(), 1);
            setenv("XDG_CACHE_HOME", folder.Write("cache", "a file").c_str(), 1);
        }
        ide::Run(window);
        std::string programFile;
        Journal journal = window.journal;
        for (std::string& line : journal) {
            const std::string start = "start /ide/vumo ";
            if (line.rfind(start, 0) != 0 || !folder.IsRunProgramFile(line.substr(start.size()))) continue;
            programFile = line.substr(start.size());
            line = start + "<program file>";
        }
        EXPECT_EQ(journal, c.journal);
        if (c.page) {
            ASSERT_EQ(window.pages.size(), 1u);
            EXPECT_NE(window.pages[0].find(c.page), std::string::npos) << window.pages[0];
        }
        if (c.setup == Setup::NoTemp) {
            // The page says which folders were tried and why none could be used.
            const std::string privateName = "/brambly-" + std::to_string(getuid());
            EXPECT_NE(window.pages[0].find(folder.Path("missing") + privateName), std::string::npos) << window.pages[0];
            EXPECT_NE(window.pages[0].find(folder.Path("cache") + "/Brambly"), std::string::npos) << window.pages[0];
        }
        if (c.setup == Setup::Plain && std::string(c.page) == "Program started") {
            EXPECT_EQ(CFlowFolder::Read(programFile).rfind("#program Ball\r\n#codepage ", 0), 0u);
        }
    }
}

// Two windows of one user press Run at the same moment: each starts a program file of its own,
// which holds its own program.
TEST(RunFlow, TwoRunsAtOnceStartAProgramFileEach) {
    CFlowFolder folder;
    CFakeCommandWindow first, second;
    first.savedPath = folder.Write("first.bas", "PROGRAM \"First\"\r\n");
    second.savedPath = folder.Write("second.bas", "PROGRAM \"Second\"\r\n");
    ide::Run(first);
    ide::Run(second);
    const std::string startFirst = first.journal.at(3), startSecond = second.journal.at(3);
    ASSERT_EQ(startFirst.rfind("start /ide/vumo ", 0), 0u) << startFirst;
    ASSERT_EQ(startSecond.rfind("start /ide/vumo ", 0), 0u) << startSecond;
    const std::string fileFirst = startFirst.substr(16), fileSecond = startSecond.substr(16);
    EXPECT_NE(fileFirst, fileSecond);
    EXPECT_EQ(CFlowFolder::Read(fileFirst).rfind("#program First\r\n", 0), 0u);
    EXPECT_EQ(CFlowFolder::Read(fileSecond).rfind("#program Second\r\n", 0), 0u);
}

}  // namespace
