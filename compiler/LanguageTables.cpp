// The reserved words and the operator table of the dialect, each built once on first
// use (function-local statics, so construction is thread-safe) and shared by every
// compiler object, nested ones included.
#include "compiler/LanguageTables.h"

#include "lib/Opcode.h"

namespace basic {

// The set orders by lib::iccmp, so a lookup of "then", "Then" or "THEN" finds the same keyword.
const KeywordSet& GetKeywords() {
    static const KeywordSet keywords = {
        "IF",   "THEN", "ELSE",  "ELSEIF", "END",  "FUNCTION", "BYREF", "FOR",     "TO",   "DOWNTO",
        "STEP", "NEXT", "WHILE", "WEND",   "NULL", "EXIT",     "USE",   "PROGRAM", "ICON",
    };
    return keywords;
}

const OperatorTable& GetOperatorTable() {
    // An immediately invoked lambda builds the map, so the rows array exists only while the static
    // is first constructed.
    static const OperatorTable table = [] {
        using lib::Opcode;
        const struct {
            const char* symbol;
            // Larger binds tighter: OR and AND share 10, then NOT 20, comparisons 30, "+ - &" 40,
            // "* / %" 50 and "^" 60; so in "a + b * c" the "*" (50) outranks "+" (40).
            int precedence;
            Opcode opcode;
        } rows[] = {
            {"OR", 10, Opcode::Or},  {"AND", 10, Opcode::And}, {"NOT", 20, Opcode::Not}, {"<", 30, Opcode::Lt},
            {"<=", 30, Opcode::Lte}, {"<>", 30, Opcode::Ne},   {">", 30, Opcode::Gt},    {">=", 30, Opcode::Gte},
            {"=", 30, Opcode::Eq},   {"+", 40, Opcode::Plus},  {"-", 40, Opcode::Minus}, {"&", 40, Opcode::Concat},
            {"*", 50, Opcode::Mul},  {"/", 50, Opcode::Div},   {"%", 50, Opcode::Mod},   {"^", 60, Opcode::Pow},
        };
        OperatorTable built;
        // The mnemonic is stored as its own std::string, built from the opcode's mnemonic.
        for (const auto& row : rows)
            built.emplace(row.symbol,
                          SOperatorInfo{row.symbol, row.precedence, std::string(lib::Mnemonic(row.opcode))});
        return built;
    }();
    return table;
}

bool IsOperator(const std::string& token) {
    return GetOperatorTable().contains(token);
}

int GetOperatorPrecedence(const std::string& token) {
    const OperatorTable& table = GetOperatorTable();
    const auto found = table.find(token);
    // A non-operator gets 0, below the lowest real precedence of 10.
    return found == table.end() ? 0 : found->second.precedence;
}

}  // namespace basic
