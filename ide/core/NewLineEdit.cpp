// The new-line edit: indentation of the previous line, block bodies and block end lines.
#include "ide/core/NewLineEdit.h"

#include "compiler/Tokenizer.h"
#include "lib/Text.h"

#include <array>

namespace ide {

namespace {

// Lines are broken as the program files are written, with CR LF.
const char* const kLineBreak = "\r\n";

struct SBlockOpener {
    const char* firstWord;  // upper case
    const char* endLine;
};

const std::array<SBlockOpener, 4> kBlockOpeners = {{
    {"FUNCTION", "end function"},
    {"IF", "end if"},
    {"WHILE", "wend"},
    {"FOR", "next"},
}};

// First words of the lines that continue an open block with a new branch.
const std::array<const char*, 2> kBranchWords = {"ELSE", "ELSEIF"};

}  // namespace

std::string IndentationText(int columns, int tabWidth) {
    if (columns <= 0) return std::string();
    if (tabWidth < 1) return std::string(columns, ' ');
    return std::string(columns / tabWidth, '\t') + std::string(columns % tabWidth, ' ');
}

SNewLineEdit NewLineEdit(const std::string& previousLine, int indent, int followingIndent, int tabWidth) {
    const std::string indentation = IndentationText(indent, tabWidth);
    SNewLineEdit edit{indentation, indentation.size()};
    const basic::TokenList tokens = basic::TokenizeLine(lib::ToUpper(lib::Trim(previousLine)));
    if (tokens.empty()) return edit;
    const std::string& firstWord = tokens.front();
    for (const SBlockOpener& opener : kBlockOpeners) {
        if (firstWord != opener.firstWord) continue;
        edit.text += '\t';
        edit.caretOffset += 1;
        if (followingIndent <= indent) edit.text += kLineBreak + indentation + opener.endLine;
        return edit;
    }
    for (const char* branchWord : kBranchWords) {
        if (firstWord != branchWord) continue;
        edit.text += '\t';
        edit.caretOffset += 1;
        return edit;
    }
    return edit;
}

}  // namespace ide
