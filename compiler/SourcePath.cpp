// Normalises a source file's path so that one file always has one spelling in
// "debug_file" lines, breakpoints and error locations. "\" (written in program text)
// counts as a separator like "/", and the result always uses "/".
#include "compiler/SourcePath.h"

#include <algorithm>
#include <filesystem>

namespace basic {

std::string NormalizeSourcePath(const std::string& path) {
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return std::filesystem::path(slashed).lexically_normal().string();
}

}  // namespace basic
