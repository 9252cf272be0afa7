// Building a loaded function: instructions with what they need worked out once (push
// literals, pushdata bytes, debug lines, jump targets), labels, the emptiness test by which
// the host skips event handlers that could do nothing, and the names of operations.
#include "vm/LoadedFunction.h"

#include "lib/NumberText.h"

#include <algorithm>

namespace vm {

namespace {

// The bytes of a pushdata operand: hexadecimal digit pairs, high digit first, either case.
// Other bytes are folded to a digit as well rather than rejected; an odd count ends with
// a byte whose low half is 0.
std::string DecodeData(const std::string& hex) {
    auto nibble = [](unsigned char c, unsigned char letterShift) {
        return static_cast<unsigned char>((c <= '9' ? c : static_cast<unsigned char>(c + letterShift)) % 16);
    };
    std::string bytes((hex.size() + 1) / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char high = static_cast<unsigned char>(hex[2 * i]);
        const unsigned char low = 2 * i + 1 < hex.size() ? static_cast<unsigned char>(hex[2 * i + 1]) : 0;
        bytes[i] = static_cast<char>(nibble(high, 9) << 4 | nibble(low, static_cast<unsigned char>(-7)));
    }
    return bytes;
}

}  // namespace

std::string_view OperationName(Operation operation) {
    static constexpr std::string_view kNames[] = {
#define BRAMBLY_OPERATION_NAME(name, text, ...) text,
        BRAMBLY_OPCODES(BRAMBLY_OPERATION_NAME) BRAMBLY_SHAPED_OPERATIONS(BRAMBLY_OPERATION_NAME)
#undef BRAMBLY_OPERATION_NAME
    };
    return kNames[static_cast<std::size_t>(operation)];
}

void CFunction::AddInstruction(Opcode opcode, std::string operand) {
    SInstruction& instruction = code.emplace_back();
    instruction.opcode = opcode;
    instruction.operation = static_cast<Operation>(opcode);
    switch (opcode) {
        case Opcode::Push:
            instruction.constant.ParseLiteral(operand);
            break;
        case Opcode::PushData:
            instruction.constant.SetString(DecodeData(operand));
            operand = std::string();  // its bytes are all it is run for; the digits would double them
            break;
        case Opcode::DebugLine:
            instruction.line = lib::TextToInt(operand);
            hasDebugInfo = true;
            break;
        case Opcode::DebugFile:
            hasDebugInfo = true;
            break;
        case Opcode::PushRef:
        case Opcode::PopVar:
        case Opcode::PopRef:
            if (!IsGlobalName(operand))
                instruction.slot = localSlots.try_emplace(operand, localSlots.size()).first->second;
            break;
        default:
            break;
    }
    // An operand that nothing reads is dropped rather than kept (a line without a blank has
    // its mnemonic there).
    if (lib::Info(opcode).operand != lib::OperandKind::None) instruction.operand = std::move(operand);
}

void CFunction::AddLabel(const std::string& label) {
    AddInstruction(Opcode::Null, label);
    labels[label] = code.size() - 1;
}

bool CFunction::DoesNothing() const {
    return std::all_of(code.begin(), code.end(), [](const SInstruction& instruction) {
        return lib::Has(instruction.opcode, lib::kInEmptyFunction);
    });
}

}  // namespace vm
