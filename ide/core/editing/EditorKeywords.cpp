// The words the editor colours, taken from the compiler's own tables so the two never differ.
#include "ide/core/editing/EditorKeywords.h"

#include "compiler/LanguageTables.h"
#include "compiler/PimCompiler.h"

namespace ide {

namespace {

// The word with A-Z made a-z (no locale), and a blank after it, appended to the lexer's list.
void AppendLowerCase(std::string& list, const std::string& word) {
    for (const char c : word) list += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    list += ' ';
}

bool IsWord(const std::string& symbol) {
    const char first = symbol.front();
    return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
}

}  // namespace

std::string LanguageKeywords() {
    std::string list;
    for (const std::string& keyword : basic::GetKeywords()) AppendLowerCase(list, keyword);
    return list;
}

std::string LogicalOperatorKeywords() {
    std::string list;
    for (const auto& [symbol, info] : basic::GetOperatorTable()) {
        if (IsWord(symbol)) AppendLowerCase(list, symbol);
    }
    return list;
}

SBuiltinWords BuiltinWords() {
    const pimlib::CPimCompiler compiler;
    SBuiltinWords words;
    for (const auto& [name, info] : compiler.m_functions) {
        words.declarations[name] = info.declaration;
        AppendLowerCase(words.keywords, name);
    }
    return words;
}

}  // namespace ide
