// Checked truncation of doubles: out-of-range values and NaN give the integer minimum.
#include "lib/IntConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Out-of-range values and NaN yield these minimums. Only -2^31 and -2^63 reach them as true
// results, so those cases cannot show which path was taken.
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Min64 = std::numeric_limits<std::int64_t>::min();

// Truncation drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. 2147483647.9 gives the
// maximum because the truncated value fits, while 2147483648.0 is one past it and gives the
// minimum.
TEST(TruncateToInt32, TowardZeroOrMinimum) {
    struct Case {
        double value;
        std::int32_t result;
    };
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {2147483647.0, 2147483647},
        {2147483647.9, 2147483647},
        {-2147483648.0, Min32},
        {-2147483648.9, Min32},
        {2147483648.0, Min32},
        {-2147483649.0, Min32},
        {1e300, Min32},
        {-1e300, Min32},
        {HUGE_VAL, Min32},
        {-HUGE_VAL, Min32},
        {std::nan(""), Min32},
    };
    for (const Case& c : cases) EXPECT_EQ(lib::TruncateToInt32(c.value), c.result) << c.value;
}

TEST(TruncateToInt64, TowardZeroOrMinimum) {
    struct Case {
        double value;
        std::int64_t result;
    };
    // The literal 9007199254740993.0 has no exact double and rounds to 2^53 before the call, hence
    // the even result. 2^63 is one past the int64 maximum and gives the minimum.
    const Case cases[] = {
        {-3.5, -3},
        {9007199254740993.0, 9007199254740992},
        {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63
        {9223372036854775808.0, Min64},
        {-9223372036854775808.0, Min64},
        {HUGE_VAL, Min64},
        {std::nan(""), Min64},
    };
    for (const Case& c : cases) EXPECT_EQ(lib::TruncateToInt64(c.value), c.result) << c.value;
}

}  // namespace
