// The new-line edit: indentation of the previous line, block bodies, block end lines, and
// branch and end lines moved back to their block's indentation.
#include "ide/core/editing/NewLineEdit.h"

#include "ide/core/editing/BlockStructure.h"

#include "compiler/Tokenizer.h"
#include "lib/Text.h"

#include <array>
#include <string_view>

namespace ide {

namespace {

// First words of the lines that continue an open block with a new branch.
const std::array<const char*, 2> kBranchWords = {"ELSE", "ELSEIF"};
// First words of the lines that end a block: END IF, END FUNCTION, WEND, NEXT.
const std::array<const char*, 3> kEndWords = {"END", "WEND", "NEXT"};

template <std::size_t N>
bool IsOneOf(const std::string& word, const std::array<const char*, N>& words) {
    for (const char* candidate : words) {
        if (word == candidate) return true;
    }
    return false;
}

// The first token of the line, upper-cased; empty for a line of only blanks or a comment.
std::string FirstWord(const std::string& line) {
    const basic::TokenList tokens = basic::TokenizeLine(lib::ToUpper(lib::Trim(line)));
    return tokens.empty() ? std::string() : tokens.front();
}

// The last line of the text and the text before it; a line end after the last line is not a line.
struct SLastLine {
    std::string line;
    std::string_view before;
};
SLastLine SplitLastLine(std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    const std::size_t lineFeed = text.rfind('\n');
    const std::size_t start = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    return {std::string(text.substr(start)), text.substr(0, start)};
}

// The indentation of the line that opened the block the text ends inside: walking up, every
// end line passed closes one more block that its opener must balance. Nothing when no line
// opens it.
std::optional<int> BlockOpenerIndent(std::string_view textAbove, int tabWidth) {
    int endsPassed = 0;
    while (!textAbove.empty()) {
        const SLastLine last = SplitLastLine(textAbove);
        textAbove = last.before;
        const std::string word = FirstWord(last.line);
        if (IsOneOf(word, kEndWords)) {
            ++endsPassed;
        } else if (RoleOf(last.line).role == SLineRole::Role::Opener) {
            if (endsPassed == 0) return IndentationOf(last.line, tabWidth);
            --endsPassed;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string IndentationText(int columns, int tabWidth) {
    if (columns <= 0) return std::string();
    if (tabWidth < 1) return std::string(columns, ' ');
    return std::string(columns / tabWidth, '\t') + std::string(columns % tabWidth, ' ');
}

int IndentationOf(std::string_view line, int tabWidth) {
    int columns = 0;
    for (char c : line) {
        if (c == ' ') {
            ++columns;
        } else if (c == '\t' && tabWidth >= 1) {
            columns = (columns / tabWidth + 1) * tabWidth;
        } else {
            break;
        }
    }
    return columns;
}

SNewLineEdit NewLineEdit(const std::string& textAbove, std::optional<int> followingIndent, int tabWidth) {
    const SLastLine previous = SplitLastLine(textAbove);
    const std::string firstWord = FirstWord(previous.line);
    int indent = IndentationOf(previous.line, tabWidth);
    SNewLineEdit edit;
    if (IsOneOf(firstWord, kBranchWords) || IsOneOf(firstWord, kEndWords)) {
        const std::optional<int> blockIndent = BlockOpenerIndent(previous.before, tabWidth);
        if (blockIndent && *blockIndent < indent) {
            indent = *blockIndent;
            edit.previousIndent = indent;
        }
    }
    const std::string indentation = IndentationText(indent, tabWidth);
    edit.text = indentation;
    edit.caretOffset = indentation.size();
    if (const SLineRole role = RoleOf(previous.line); role.role == SLineRole::Role::Opener) {
        edit.text += '\t';
        edit.caretOffset += 1;
        if (followingIndent.value_or(indent) <= indent) edit.endLine = indentation + std::string(EndLineOf(role.kind));
    } else if (IsOneOf(firstWord, kBranchWords)) {
        edit.text += '\t';
        edit.caretOffset += 1;
    }
    return edit;
}

}  // namespace ide
