// The error texts and help topics checked against the help pages and each other, and the records
// built from them.
#include "compiler/Diagnostics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

using basic::HelpTopicList;

// Every topic names a page of the help folder, and its link text is that page's title.
TEST(DiagnosticsTest, EveryHelpTopicIsAHelpPageUnderItsTitle) {
    // Topic ids are walked from 0 until the first empty key, so this loop only reaches every topic
    // if the ids are contiguous; afterwards id is one past the last topic.
    std::int32_t id = 0;
    for (; !basic::GetHelpTopicKey(id).empty(); ++id) {
        const std::string key = basic::GetHelpTopicKey(id);
        // Each key doubles as a file name under the help folder, so a topic with no page fails
        // here with its key in the message.
        std::ifstream page(std::string(BRAMBLY_SOURCE_DIR) + "/help/" + key + ".html");
        ASSERT_TRUE(page) << key;
        const std::string text((std::istreambuf_iterator<char>(page)), {});
        const std::size_t start = text.find("<title>");
        const std::size_t end = text.find("</title>");
        ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << key;
        // 7 is the length of "<title>", so this takes the text between the tags; for
        // "<title>Functions</title>" at offset 0, end is 16 and substr(7, 9) gives "Functions".
        EXPECT_EQ(basic::GetHelpTopicTitle(id), text.substr(start + 7, end - start - 7)) << key;
    }
    // The walk has to stop right after TopicDebugger, which pins TopicDebugger as the highest
    // topic id.
    EXPECT_EQ(id, basic::TopicDebugger + 1);
    // An id below the range, the first id past it and a far one all give an empty key and an empty
    // title.
    for (std::int32_t unknown : {-1, id, 1000}) {
        EXPECT_EQ(basic::GetHelpTopicKey(unknown), "") << unknown;
        EXPECT_EQ(basic::GetHelpTopicTitle(unknown), "") << unknown;
    }
}

// Every error has a text of its own and help topics that exist. Which error each mistake gives is
// checked by the programs in tests/programs.
TEST(DiagnosticsTest, EveryErrorHasItsOwnTextAndKnownHelpTopics) {
    std::set<std::string> texts;
    // Errors are taken as the contiguous code range from ErrorSyntax to ErrorAsmCodeNotQuoted; a
    // code outside that range is not checked here.
    for (std::uint32_t code = basic::ErrorSyntax; code <= basic::ErrorAsmCodeNotQuoted; ++code) {
        const std::string text = basic::GetErrorText(code);
        EXPECT_FALSE(text.empty()) << code;
        // insert reports false in .second when the text is already in the set, which flags two
        // codes that share a message.
        EXPECT_TRUE(texts.insert(text).second) << code << " " << text;
        const HelpTopicList topics = basic::GetErrorHelpTopics(code);
        EXPECT_FALSE(topics.empty()) << code;
        // A non-empty key means each listed topic lies inside the range walked by the test above.
        for (std::int32_t topic : topics) EXPECT_NE(basic::GetHelpTopicKey(topic), "") << code;
    }
    // Zero, the first code past the last error and a code near the top of uint32 all give no text
    // and no topics.
    for (std::uint32_t code : {0u, basic::ErrorAsmCodeNotQuoted + 1u, 4000000000u}) {
        EXPECT_EQ(basic::GetErrorText(code), "") << code;
        EXPECT_TRUE(basic::GetErrorHelpTopics(code).empty()) << code;
    }
}

TEST(DiagnosticsTest, CompileErrorRecord) {
    const basic::SLocation where{"/src/game.bas", 12, 7};
    const basic::SCompilerMessage message = basic::MakeCompileError(basic::ErrorUnexpectedText, where, "ELSE");
    EXPECT_EQ(message.status, basic::MessageStatus::Error);
    // ErrorUnexpectedText has the value 4, and the message text is the error text followed by ": "
    // and the token.
    EXPECT_EQ(message.code, 4u);
    EXPECT_EQ(message.text, "Unexpected text: ELSE");
    // A compile error carries no title of its own.
    EXPECT_EQ(message.title, "");
    EXPECT_EQ(message.location.file, "/src/game.bas");
    EXPECT_EQ(message.location.line, 12u);
    EXPECT_EQ(message.location.column, 7u);
    EXPECT_EQ(message.helpTopics, HelpTopicList{basic::TopicExpression});

    // Duplicate parameter names point to two topics, and their order is part of the record.
    const basic::SCompilerMessage duplicate = basic::MakeCompileError(basic::ErrorDuplicateParameterName, where, "x");
    ASSERT_EQ(duplicate.helpTopics.size(), 2u);
    EXPECT_EQ(basic::GetHelpTopicTitle(duplicate.helpTopics[0]), "Functions");
    EXPECT_EQ(basic::GetHelpTopicTitle(duplicate.helpTopics[1]), "Variables");
}

TEST(DiagnosticsTest, StatusRecord) {
    const basic::SCompilerMessage message =
        basic::MakeStatusRecord(basic::MessageStatus::Status, "Program stopped", "Debugging", {basic::TopicDebugger});
    EXPECT_EQ(message.status, basic::MessageStatus::Status);
    // A status record has code 0 and an empty location, so it points at no source.
    EXPECT_EQ(message.code, 0u);
    EXPECT_EQ(message.location.file, "");
    EXPECT_EQ(message.location.line, 0u);
    EXPECT_EQ(message.text, "Program stopped");
    EXPECT_EQ(message.title, "Debugging");
    // The list was built from TopicDebugger, so this comparison also fixes TopicDebugger at 14.
    EXPECT_EQ(message.helpTopics, HelpTopicList{14});
}

}  // namespace
