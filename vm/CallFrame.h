// Call frames: one per running loaded function, so that a debugger can see where each
// function of the chain stands and read its variables.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lib/Text.h"
#include "vm/Value.h"

namespace vm {

// Variables by name, found without regard to ASCII case.
using VariableMap = std::map<std::string, CValue, lib::iccmp, CPoolAllocator<std::pair<const std::string, CValue>>>;

// Names whose first byte is "$" are global variables; all others are local to an execution.
inline bool IsGlobalName(const std::string& name) {
    return !name.empty() && name.front() == '$';
}

class CLocalSlots;

struct SCallFrame {
    std::string_view function;  // the running function's name; empty for the main function
    VariableMap* globals = nullptr;
    // The execution's locals by name: made from localSlots and brought up to date before the
    // debugger's hook is called or by a built-in that reads them (UpdateLocalViews); null
    // before that and once the execution ended.
    VariableMap* locals = nullptr;
    // The current source file: the operand of the last debug_file, which lives as long as the
    // loaded function, so that a call copies no text.
    std::string_view file;
    std::int64_t line = 0;  // current source line, from debug_line
    // Where a running loaded function keeps its locals; null once the execution ended.
    CLocalSlots* localSlots = nullptr;
};

// The frames of one call chain, the top at the back. A push may move the frames, so they are
// found again by position rather than kept by address; the room of a frame that left is kept
// for the next, which a recursion going up and down by a frame at every call wants.
using CallFrameStack = std::vector<SCallFrame>;

}  // namespace vm
