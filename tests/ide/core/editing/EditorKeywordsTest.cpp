// The editor's keyword lists as the lexer takes them: the words the language reserves, its word
// operators and its built-in functions, lower case, each followed by one blank.
#include "ide/core/editing/EditorKeywords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Words = std::multiset<std::string>;

// The list's words; a list that is not lower case with one blank after each word fails.
Words ListWords(const std::string& list) {
    EXPECT_TRUE(list.empty() || list.back() == ' ') << list;
    Words words;
    std::string word;
    for (const char c : list) {
        EXPECT_FALSE(c >= 'A' && c <= 'Z') << list;
        if (c != ' ') {
            word += c;
            continue;
        }
        EXPECT_FALSE(word.empty()) << list;
        words.insert(word);
        word.clear();
    }
    return words;
}

TEST(EditorKeywords, TheLexerGetsTheLanguagesWordsOnceEachInLowerCase) {
    EXPECT_EQ(ListWords(ide::LanguageKeywords()),
              (Words{"if", "then", "else", "elseif", "end", "function", "byref", "for", "to", "downto", "step", "next",
                     "while", "wend", "null", "exit", "use", "program", "icon"}));
    EXPECT_EQ(ListWords(ide::LogicalOperatorKeywords()), (Words{"and", "or", "not"}));
}

TEST(EditorKeywords, EveryBuiltInFunctionIsColouredAndHasItsCallTip) {
    const ide::SBuiltinWords builtins = ide::BuiltinWords();
    const Words words = ListWords(builtins.keywords);
    ASSERT_FALSE(builtins.declarations.empty());
    EXPECT_EQ(words.size(), builtins.declarations.size());
    for (const auto& [name, declaration] : builtins.declarations) {
        std::string lower;
        for (const char c : name) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        EXPECT_EQ(words.count(lower), 1u) << name;
        EXPECT_FALSE(declaration.empty()) << name;
    }
}

}  // namespace
