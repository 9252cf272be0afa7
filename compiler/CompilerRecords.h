// Records the compiler shares with the IDE: a source location, a function's
// declaration record and the message record that carries a compilation's
// outcome (its first error, or success). Plain data, copied by value.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace basic {

// A place in a source file; line and column are 1-based, 0 means none.
struct SLocation {
    std::string file;
    uint64_t line = 0;
    uint64_t column = 0;
};

// One entry of the function tables: a built-in, a defined function or a
// function's first call.
struct SFunctionInfo {
    SLocation location;
    std::string declaration;
    uint64_t paramCount = 0;
    std::string name;
};

enum MessageStatus : uint32_t { Error = 0, Success = 1, Status = 2 };

// The outcome of a compilation or of another IDE action.
struct SCompilerMessage {
    SLocation location;
    uint32_t code = 0;
    uint32_t status = Success;
    std::string title;
    std::string text;
    std::deque<int32_t> helpTopics;
};

// A read of a "$" variable, kept for the link check.
struct SGlobalRead {
    SLocation location;
    std::string name;
};

}  // namespace basic
