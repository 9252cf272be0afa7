// Label names: "label" and the next value of the one process-wide counter, so names
// stay unique across the main file and the nested compilers of its used files.
#include "compiler/Labels.h"

namespace basic {

std::uint64_t LabelCounter = 0;

std::string NewLabel() {
    ++LabelCounter;
    return "label" + std::to_string(LabelCounter);
}

}  // namespace basic
