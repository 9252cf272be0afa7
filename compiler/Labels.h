// Label names for jumps. One process-wide counter keeps names unique across the main
// file and every used file of a compilation; the IDE resets it before each compilation.
#pragma once

#include <cstdint>
#include <string>

namespace basic {

extern std::uint64_t LabelCounter;

// "label" followed by the next counter value: label1, label2, ...
std::string NewLabel();

}  // namespace basic
