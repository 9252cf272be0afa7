// The errors of the run limits, raised out of line so that the checks stay small where texts grow
// and item maps insert.
#include "vm/RunLimits.h"

namespace vm {

void ThrowTextTooLong() {
    throw CRunLimitError(kTextTooLong);
}

void ThrowTooManyItems() {
    throw CRunLimitError(kTooManyItems);
}

}  // namespace vm
