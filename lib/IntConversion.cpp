// Checked truncation of doubles to integers. The bounds are powers of two, exact in a
// double, so the range tests themselves never convert an out-of-range value.
#include "lib/IntConversion.h"

#include <cmath>
#include <limits>

namespace lib {

namespace {

template <typename Int>
Int Truncate(double value) {
    constexpr double Limit = -static_cast<double>(std::numeric_limits<Int>::min());  // 2^(bits-1)
    double whole = std::trunc(value);
    if (!(whole >= -Limit && whole < Limit))  // also false for NaN
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(whole);
}

}  // namespace

std::int32_t TruncateToInt32(double value) {
    return Truncate<std::int32_t>(value);
}

std::int64_t TruncateToInt64(double value) {
    return Truncate<std::int64_t>(value);
}

}  // namespace lib
