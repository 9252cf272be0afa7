// The debugger hook's breakpoint lookup, made under the hook's lock.
#include "vm/Debugger.h"

namespace vm {

bool IDebugger::HasBreakpoint(std::string_view file, std::uint64_t line) {
    std::lock_guard<std::mutex> guard(lock);
    return breakpoints.count(SBreakpoint{std::string(file), line}) != 0;
}

}  // namespace vm
