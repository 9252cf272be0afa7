// The AssemblyProgram loader: one instruction per line, a mnemonic and an optional
// operand after the first blank; "function", "return" and "label" shape the program and
// "#" lines go to the host's directive hook. Any unknown mnemonic ends loading with false.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vm/LoadedFunction.h"
#include "lib/Opcode.h"
#include "vm/VirtualMachine.h"

namespace vm {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const std::size_t last = text.find_last_not_of(kBlanks);
    if (last == std::string_view::npos) return {};
    const std::size_t first = text.find_first_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

struct SLine {
    std::string_view mnemonic;
    std::string_view operand;
};

// Splits a trimmed line at its first blank; a line without one is mnemonic and operand.
SLine SplitLine(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return {line, line};
    return {Trimmed(line.substr(0, blank)), Trimmed(line.substr(blank + 1))};
}

}  // namespace

bool CVirtualMachine::LoadProgram(std::istream& input) {
    auto current = std::make_shared<CFunction>(std::string());
    AddFunction(current);
    std::vector<std::shared_ptr<CFunction>> loaded{current};
    auto main = current;
    bool complete = true;

    std::string text;
    while (std::getline(input, text)) {
        const std::string_view line = Trimmed(text);
        if (line.empty()) continue;
        const SLine parts = SplitLine(line);
        const std::string operand(parts.operand);
        if (parts.mnemonic.front() == lib::kDirectiveMark) {
            OnDirective(std::string(parts.mnemonic.substr(1)), operand);
        } else if (parts.mnemonic == lib::kFunctionWord) {
            current = std::make_shared<CFunction>(operand);
            AddFunction(current);
            loaded.push_back(current);
        } else if (parts.mnemonic == lib::kReturnWord) {
            current = main;
        } else if (parts.mnemonic == lib::kLabelWord) {
            current->AddLabel(operand);
        } else if (const auto opcode = lib::FindOpcode(parts.mnemonic)) {
            current->AddInstruction(*opcode, operand);
        } else {
            complete = false;
            break;
        }
    }

    for (const auto& function : loaded) function->ResolveJumps();
    return complete;
}

}  // namespace vm
