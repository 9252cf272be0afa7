// Counting a loaded function's stack: every path through its code is followed with the depth
// of the stack relative to its start, each instruction by the opcode table and each call by
// the effect found for its callee. Calls between the functions of a program (recursion among
// them) are counted by first taking each function to pop its parameters and leave its result,
// as the compiler writes them, and dropping every guess that the code does not bear out.
#include "vm/StackEffects.h"

#include <climits>
#include <optional>
#include <set>

#include "vm/LoadedFunction.h"

namespace vm {

std::optional<SStackEffect> CFunction::CountStack(const StackEffects& callees) const {
    constexpr int kUnreached = INT_MIN;
    // The depth at each instruction, and at the end behind the last one.
    std::vector<int> depths(code.size() + 1, kUnreached);
    std::vector<std::size_t> waiting;
    const auto reach = [&](std::size_t at, int depth) {
        if (depths[at] == kUnreached) {
            depths[at] = depth;
            if (at < code.size()) waiting.push_back(at);
        }
        return depths[at] == depth;
    };
    reach(0, 0);
    int lowest = 0;
    while (!waiting.empty()) {
        const std::size_t at = waiting.back();
        waiting.pop_back();
        const SInstruction& instruction = code[at];
        SStackEffect effect{lib::Info(instruction.opcode).popped, lib::Info(instruction.opcode).pushed};
        if (instruction.opcode == Opcode::Call) {
            const auto callee = callees.find(instruction.operand);
            if (callee == callees.end()) return std::nullopt;
            effect = callee->second;
        }
        const int depth = depths[at] - effect.taken;
        lowest = std::min(lowest, depth);
        const int after = depth + effect.left;
        if (instruction.opcode == Opcode::Goto || instruction.opcode == Opcode::If) {
            // A jump to a missing label ends the run with an error there.
            const auto label = labels.find(instruction.operand);
            if (label != labels.end() && !reach(label->second, after)) return std::nullopt;
            if (instruction.opcode == Opcode::Goto) continue;
        }
        if (!reach(at + 1, after)) return std::nullopt;
    }
    if (depths[code.size()] == kUnreached) return std::nullopt;
    return SStackEffect{-lowest, depths[code.size()] - lowest};
}

namespace {

// The parameters that the function's code binds at its start, behind its debug lines.
int BoundParameters(const CFunction& function) {
    int bound = 0;
    for (const SInstruction& instruction : function.Instructions()) {
        const Opcode opcode = instruction.opcode;
        if (opcode == Opcode::PopVar || opcode == Opcode::PopRef)
            ++bound;
        else if (bound > 0 || (opcode != Opcode::Null && opcode != Opcode::DebugFile && opcode != Opcode::DebugLine))
            break;
    }
    return bound;
}

}  // namespace

StackEffects FindStackEffects(const CVirtualMachine& machine, const std::vector<std::shared_ptr<CFunction>>& loaded) {
    StackEffects effects;
    std::map<std::string, std::set<const CFunction*>, lib::iccmp> callers;
    std::vector<const CFunction*> waiting;
    for (const auto& [name, function] : machine.GetFunctions())
        if (const auto declared = function ? function->StackEffect() : std::nullopt) effects[name] = *declared;
    for (const auto& function : loaded) {
        const std::string name = function->GetName();
        if (machine.FindFunction(name) != function.get()) continue;  // replaced by a later one
        effects[name] = SStackEffect{BoundParameters(*function), 1};
        waiting.push_back(function.get());
        for (const SInstruction& instruction : function->Instructions())
            if (instruction.opcode == Opcode::Call) callers[instruction.operand].insert(function.get());
    }
    while (!waiting.empty()) {
        const CFunction& function = *waiting.back();
        waiting.pop_back();
        const auto guess = effects.find(function.GetName());
        if (guess == effects.end() || function.CountStack(effects) == guess->second) continue;
        effects.erase(guess);
        const auto calling = callers.find(function.GetName());
        if (calling != callers.end()) waiting.insert(waiting.end(), calling->second.begin(), calling->second.end());
    }
    return effects;
}

}  // namespace vm
