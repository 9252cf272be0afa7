// Call frames: one per running loaded function, so that a debugger can see where each
// function of the chain stands and read its variables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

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
    VariableMap* locals = nullptr;  // valid while the function runs
    std::string file;               // current source file, from debug_file
    std::int64_t line = 0;          // current source line, from debug_line
    // Where a running loaded function keeps its locals; locals is brought up to date from
    // them before the debugger's hook or a built-in is called.
    CLocalSlots* localSlots = nullptr;
};

// The frames of one call chain, the top at the back. A frame keeps its address while callees
// push theirs behind it, and the room of a frame that left is kept for the next: a recursion
// goes up and down by a frame at every call and would otherwise allocate and free memory
// every few calls.
class CallFrameStack {
public:
    using iterator = std::deque<SCallFrame>::iterator;
    using const_iterator = std::deque<SCallFrame>::const_iterator;

    // A frame as new on top.
    SCallFrame& emplace_back() {
        if (live == frames.size())
            frames.emplace_back();
        else
            frames[live] = SCallFrame();
        return frames[live++];
    }
    void pop_back() { --live; }
    SCallFrame& back() { return frames[live - 1]; }
    const SCallFrame& back() const { return frames[live - 1]; }
    bool empty() const { return live == 0; }
    std::size_t size() const { return live; }
    iterator begin() { return frames.begin(); }
    iterator end() { return frames.begin() + static_cast<std::ptrdiff_t>(live); }
    const_iterator begin() const { return frames.begin(); }
    const_iterator end() const { return frames.begin() + static_cast<std::ptrdiff_t>(live); }

private:
    std::deque<SCallFrame> frames;
    std::size_t live = 0;
};

}  // namespace vm
