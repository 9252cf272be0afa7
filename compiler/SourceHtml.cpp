// BASIC text as coloured HTML, for the variable lines of the debugger's break report. Each
// line is tokenized as the compiler tokenizes it; every token is classed and wrapped in the
// font element of its class, and the blanks between tokens and the trailing comment are
// copied around them.
#include "compiler/Compiler.h"
#include "compiler/LanguageTables.h"
#include "compiler/Tokenizer.h"
#include "lib/NumberText.h"
#include "lib/Text.h"

#include <algorithm>
#include <string_view>

namespace basic {

namespace {

constexpr char kQuote = '"';
constexpr char kCommentStart = '\'';
constexpr std::string_view kCloseFont = "</font>";
constexpr std::string_view kCommentOpen = "<font color=\"#008000\"><i>";
constexpr std::string_view kCommentClose = "</i></font>";

enum class TokenClass { Keyword, Number, Function, String, Resource, Operator, GlobalVariable, None };

// "#" followed by one quoted name: #"ball.png".
bool IsResourceReference(const std::string& token) {
    return token.size() >= 3 && token[0] == '#' && token[1] == kQuote && token.back() == kQuote &&
           std::count(token.begin(), token.end(), kQuote) == 2;
}

// The markup that opens the class; for a resource and a global variable it holds the
// token's first character already.
std::string_view OpeningMarkup(TokenClass tokenClass) {
    switch (tokenClass) {
        case TokenClass::Keyword:
            return "<font color=\"#0000FF\">";
        case TokenClass::Number:
            return "<font color=\"#008000\">";
        case TokenClass::Function:
            return "<font color=\"#800080\">";
        case TokenClass::String:
            return "<font color=\"#A31515\">";
        case TokenClass::Operator:
            return "<font color=\"#505000\">";
        case TokenClass::Resource:
            return "<font color=\"#505000\">#</font><font color=\"#A31515\">";
        case TokenClass::GlobalVariable:
            return "<font color=\"#505000\">$</font>";
        case TokenClass::None:
            break;
    }
    return {};
}

}  // namespace

std::string CCompiler::SourceToHtml(const std::string& text) const {
    auto classify = [this](const std::string& token) {
        if (GetKeywords().contains(token)) return TokenClass::Keyword;
        if (lib::ParseNumber(token)) return TokenClass::Number;
        if (m_functions.contains(token)) return TokenClass::Function;
        if (IsStringLiteral(token)) return TokenClass::String;
        if (IsResourceReference(token)) return TokenClass::Resource;
        if (IsOperator(token)) return TokenClass::Operator;
        if (token[0] == '$' && IsVariableName(token)) return TokenClass::GlobalVariable;
        return TokenClass::None;
    };

    std::string html;
    for (const std::string& line : lib::SplitLines(text)) {
        if (!html.empty()) html += "\r\n";
        TokenColumns columns;
        const TokenList tokens = TokenizeLine(line, &columns);
        std::size_t position = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            const std::size_t start = columns[i] - 1;
            html += lib::HtmlEscape(std::string_view(line).substr(position, start - position));
            position = start;
            const TokenClass tokenClass = classify(token);
            html += OpeningMarkup(tokenClass);
            if (tokenClass == TokenClass::Resource || tokenClass == TokenClass::GlobalVariable) ++position;
            const std::size_t end = start + token.size();
            html += lib::HtmlEscape(std::string_view(line).substr(position, end - position));
            position = end;
            if (tokenClass != TokenClass::GlobalVariable && tokenClass != TokenClass::None) html += kCloseFont;
        }
        const std::string_view rest = std::string_view(line).substr(position);
        const std::size_t comment = rest.find(kCommentStart);
        html += lib::HtmlEscape(rest.substr(0, comment));
        if (comment != std::string_view::npos) {
            html += kCommentOpen;
            html += lib::HtmlEscape(rest.substr(comment));
            html += kCommentClose;
        }
    }
    return html;
}

}  // namespace basic
