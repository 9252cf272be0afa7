// The fixed tables of the BASIC dialect: its reserved words and its operators with
// their precedences and the AssemblyProgram mnemonics they compile to. Both are built
// once on first use and shared by every compiler object; names are found without
// regard to ASCII case.
#pragma once

#include <map>
#include <set>
#include <string>

#include "lib/Text.h"

namespace basic {

using KeywordSet = std::set<std::string, lib::iccmp>;

struct SOperatorInfo {
    std::string symbol;
    int precedence = 0;  // a larger value binds tighter
    std::string mnemonic;
};

using OperatorTable = std::map<std::string, SOperatorInfo, lib::iccmp>;

// The 19 reserved words (IF, THEN, ... ICON); AND, OR and NOT are operators, not keywords.
const KeywordSet& GetKeywords();

// The 16 operators, keyed by symbol.
const OperatorTable& GetOperatorTable();

// True when the token is an operator symbol (AND, and, And are one operator).
bool IsOperator(const std::string& token);

// The operator's precedence; 0 for a token that is no operator.
int GetOperatorPrecedence(const std::string& token);

}  // namespace basic
