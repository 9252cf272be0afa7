// The one spelling of a source file's path that debug lines and error locations carry:
// "." elements and "name/.." pairs removed, and every "\" accepted as a separator.
#pragma once

#include <string>

namespace basic {

std::string NormalizeSourcePath(const std::string& path);

}  // namespace basic
