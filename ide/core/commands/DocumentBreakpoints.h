// The breakpoints of one open document, as the window hands them to the debugger.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ide {

// Its path and its marked lines, 1-based.
struct SDocumentBreakpoints {
    std::string path;
    std::vector<std::uint64_t> lines;
};

}  // namespace ide
