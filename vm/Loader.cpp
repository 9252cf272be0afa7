// The AssemblyProgram loader: one instruction per line, a mnemonic and an optional
// operand after the first blank; "function", "return" and "label" shape the program and
// "#" lines go to the host's directive hook. Any unknown mnemonic ends loading with false.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/Opcode.h"
#include "vm/LoadedFunction.h"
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

// Loads one line at a time into the machine's functions; the text is never copied whole.
class CProgramLoader {
public:
    CProgramLoader(CVirtualMachine& machine, Loading loading)
        : machine(machine), loading(loading), main(std::make_shared<CFunction>(std::string())), current(main) {
        machine.AddFunction(main);
        loaded.push_back(main);
    }

    // Takes one line; false at a mnemonic that is neither a loader word nor an instruction.
    bool Line(std::string_view text) {
        const std::string_view line = Trimmed(text);
        if (line.empty()) return true;
        const SLine parts = SplitLine(line);
        std::string operand(parts.operand);
        if (parts.mnemonic.front() == lib::kDirectiveMark) {
            machine.OnDirective(std::string(parts.mnemonic.substr(1)), operand);
        } else if (parts.mnemonic == lib::kFunctionWord) {
            current = std::make_shared<CFunction>(std::move(operand));
            machine.AddFunction(current);
            loaded.push_back(current);
        } else if (parts.mnemonic == lib::kReturnWord) {
            current = main;
        } else if (parts.mnemonic == lib::kLabelWord) {
            current->AddLabel(operand);
        } else if (const auto opcode = lib::FindOpcode(parts.mnemonic)) {
            current->AddInstruction(*opcode, std::move(operand));
        } else {
            return false;
        }
        return true;
    }

    // Prepares every function to run, once all lines that were read are in.
    void Finish() {
        const StackEffects callees = loading == Loading::Shaped ? FindStackEffects(machine, loaded) : StackEffects();
        for (const auto& function : loaded) function->PrepareToRun(loading, callees);
    }

private:
    CVirtualMachine& machine;
    Loading loading;
    std::shared_ptr<CFunction> main;
    std::shared_ptr<CFunction> current;
    std::vector<std::shared_ptr<CFunction>> loaded;
};

}  // namespace

bool CVirtualMachine::LoadProgram(std::istream& input) {
    CProgramLoader loader(*this, loading);
    bool complete = true;
    std::string line;
    while (complete && std::getline(input, line)) complete = loader.Line(line);
    loader.Finish();
    return complete;
}

// The lines are read where they stand in the text.
bool CVirtualMachine::LoadProgramFromString(std::string_view text) {
    CProgramLoader loader(*this, loading);
    bool complete = true;
    while (complete && !text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        complete = loader.Line(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    loader.Finish();
    return complete;
}

}  // namespace vm
