// Checked conversion of doubles to integers. Wherever the system truncates a number
// to an integer it goes through here, so that out-of-range values and NaN give a
// defined result (the x86 "integer indefinite" value) instead of undefined behaviour.
#pragma once

#include <cstdint>

namespace lib {

// The value truncated toward zero; INT32_MIN when that lies outside the 32-bit range
// or the value is NaN.
std::int32_t TruncateToInt32(double value);

// The value truncated toward zero; INT64_MIN when that lies outside the 64-bit range
// or the value is NaN.
std::int64_t TruncateToInt64(double value);

}  // namespace lib
