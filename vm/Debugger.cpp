// The debugger hook's breakpoint lookup, made under the hook's lock.
#include "vm/Debugger.h"

namespace vm {

bool IDebugger::HasBreakpoint(const std::string& file, std::uint64_t line) {
    std::lock_guard<std::mutex> guard(lock);
    return breakpoints.count(SBreakpoint{file, line}) != 0;
}

}  // namespace vm
