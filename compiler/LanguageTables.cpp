// The reserved words and the operator table of the dialect, each built once on first
// use (function-local statics, so construction is thread-safe) and shared by every
// compiler object, nested ones included.
#include "compiler/LanguageTables.h"

namespace basic {

const KeywordSet& GetKeywords() {
    static const KeywordSet keywords = {
        "IF",   "THEN", "ELSE", "ELSEIF", "END", "FUNCTION", "BYREF", "FOR", "TO",      "DOWNTO",
        "STEP", "NEXT", "WHILE", "WEND",  "NULL", "EXIT",    "USE",   "PROGRAM", "ICON",
    };
    return keywords;
}

const OperatorTable& GetOperatorTable() {
    static const OperatorTable table = [] {
        const SOperatorInfo rows[] = {
            {"OR", 10, "or"},   {"AND", 10, "and"}, {"NOT", 20, "not"},   {"<", 30, "lt"},
            {"<=", 30, "lte"},  {"<>", 30, "ne"},   {">", 30, "gt"},      {">=", 30, "gte"},
            {"=", 30, "eq"},    {"+", 40, "plus"},  {"-", 40, "minus"},   {"&", 40, "concat"},
            {"*", 50, "mul"},   {"/", 50, "div"},   {"%", 50, "mod"},     {"^", 60, "pow"},
        };
        OperatorTable built;
        for (const SOperatorInfo& row : rows) built.emplace(row.symbol, row);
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
    return found == table.end() ? 0 : found->second.precedence;
}

}  // namespace basic
