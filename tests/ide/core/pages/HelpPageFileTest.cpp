// Finding a topic's page among the shipped help pages, whatever the case of the word asked for.
#include "ide/core/pages/HelpPageFile.h"

#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The help folder of the source tree named by the BRAMBLY_SOURCE_DIR macro.
const std::string kHelp = std::string(BRAMBLY_SOURCE_DIR) + "/help";

// A key matches a page name in any case. Empty keys, keys with a path, an extension or a '#' find
// no page at all.
TEST(HelpPageFile, FindsTheShippedPageWhateverTheCaseOfTheWord) {
    struct Case {
        const char* key;
        const char* file;  // empty: no page
    };
    const Case cases[] = {
        {"DrawLine", "DrawLine.html"},
        {"drawline", "DrawLine.html"},
        {"PRINT", "print.html"},
        {"Sin", "sin.html"},
        {"edit_debug", "edit_debug.html"},
        {"index", "index.html"},
        {"NoSuchTopic", ""},
        {"", ""},
        {"../help/index", ""},
        {"index.html", ""},
        {"/etc/passwd", ""},
        {"sin#top", ""},
    };
    for (const Case& c : cases) {
        // An empty file name in a case means the expected result is the empty string.
        const std::string expected = *c.file ? kHelp + "/" + c.file : "";
        EXPECT_EQ(ide::FindHelpPage(kHelp, c.key), expected) << c.key;
    }
}

// When two pages differ only in case, the exact spelling wins. A key matching neither exactly
// still finds one of them, without pinning which. A missing folder finds nothing.
TEST(HelpPageFile, ExactNameWinsOverAnotherCase) {
    TempFolder help;
    ASSERT_TRUE(lib::WriteWholeFile(help / "Topic.html", "upper"));
    ASSERT_TRUE(lib::WriteWholeFile(help / "topic.html", "lower"));
    EXPECT_EQ(ide::FindHelpPage(help.path, "topic"), help / "topic.html");
    EXPECT_EQ(ide::FindHelpPage(help.path, "Topic"), help / "Topic.html");
    EXPECT_FALSE(ide::FindHelpPage(help.path, "TOPIC").empty());
    EXPECT_EQ(ide::FindHelpPage(help / "missing", "topic"), "");
}

}  // namespace
