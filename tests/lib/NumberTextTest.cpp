// Number texts: the exact output of FormatNumber and the strict parsers.
#include "lib/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Reinterprets the 64 bits as a double, so the test can pick exact signs and NaN payloads that
// arithmetic would not reliably produce.
double FromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}

// At least ten decimals are kept, and below 1 enough for ten digits after the leading zeros, with
// trailing zeros cut. 1/30000 gives four zeros and ten 3s, and 0.0999999999999 rounds to
// 0.1000000000, printed as 0.1. 123456789.123456789 shows digits of the stored double, not of the
// literal.
TEST(FormatNumber, FixedPointWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {2.5, "2.5"},
        {-3.75, "-3.75"},
        {100.0, "100"},
        {-7.0, "-7"},
        {1.0 / 3.0, "0.3333333333"},
        {2.0 / 3.0, "0.6666666667"},
        {0.1, "0.1"},
        {0.05, "0.05"},
        {1.0 / 30000.0, "0.00003333333333"},
        {0.00001, "0.00001"},
        {1e-12, "0.000000000001"},
        {-0.004, "-0.004"},
        {1e20, "100000000000000000000"},
        {123456789.123456789, "123456789.123456791"},
        {0.123456789012345, "0.123456789"},
        {3.14159265358979, "3.1415926536"},
        {0.0999999999999, "0.1"},
        {0.00000000001, "0.00000000001"},
        {1e-11 * 1.5, "0.000000000015"},
    };
    for (const Case& c : cases) EXPECT_EQ(lib::FormatNumber(c.value), c.text) << "value " << c.value;
}

// Whole doubles near and past 2^53 print every integer digit unrounded. 4503599627370495.5 lies
// below 2^52, so the double keeps its half and the .5 is printed.
TEST(FormatNumber, WholeNumbersAroundTheExactLimit) {
    const double limit = 9007199254740992.0;  // 2^53
    EXPECT_EQ(lib::FormatNumber(limit - 1), "9007199254740991");
    EXPECT_EQ(lib::FormatNumber(-(limit - 1)), "-9007199254740991");
    EXPECT_EQ(lib::FormatNumber(limit), "9007199254740992");
    EXPECT_EQ(lib::FormatNumber(limit * 2), "18014398509481984");
    EXPECT_EQ(lib::FormatNumber(-123456.0), "-123456");
    EXPECT_EQ(lib::FormatNumber(4503599627370495.5), "4503599627370495.5");
}

TEST(FormatNumber, ExtremeMagnitudes) {
    // DBL_MAX is written out as all 309 integer digits. Negatives only gain a leading minus, so
    // the negative text is "-" plus the positive one.
    std::string largest = lib::FormatNumber(DBL_MAX);
    EXPECT_EQ(largest.size(), 309u);
    EXPECT_EQ(largest.substr(0, 20), "17976931348623157081");
    EXPECT_EQ(lib::FormatNumber(-DBL_MAX), "-" + largest);

    // The smallest subnormal takes 333 decimals; its 10 significant digits close the text.
    std::string smallest = lib::FormatNumber(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(smallest, "0." + std::string(323, '0') + "4940656458");
    EXPECT_EQ(lib::FormatNumber(-std::numeric_limits<double>::denorm_min()), "-" + smallest);
}

// The text of a NaN depends on its sign, quiet bit and payload, not only on being NaN, so each
// pattern is built from bits instead of computed.
TEST(FormatNumber, InfinitiesAndNaNsFromTheirBits) {
    struct Case {
        std::uint64_t bits;
        const char* text;
    };
    const Case cases[] = {
        {0x7FF0000000000000ULL, "inf"},        {0xFFF0000000000000ULL, "-inf"},
        {0xFFF8000000000000ULL, "-nan(ind)"},  // what 0/0 gives on x86
        {0x7FF8000000000000ULL, "nan"},        {0x7FF8000000000001ULL, "nan"},
        {0xFFF8000000000001ULL, "-nan"},       {0x7FF0000000000001ULL, "nan(snan)"},
        {0xFFF4000000000000ULL, "-nan(snan)"},
    };
    for (const Case& c : cases) EXPECT_EQ(lib::FormatNumber(FromBits(c.bits)), c.text) << std::hex << c.bits;
}

// Only leading whitespace, one optional sign and decimal digits are accepted. Anything after the
// digits, even one space, gives 0, and texts out of range clamp to INT_MAX or INT_MIN instead of
// failing. Since failure also gives 0, a caller cannot tell bad text from "0".
TEST(TextToInt, WholeDecimalTextsOnlyClampedTo32Bits) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"", 0},
        {"12", 12},
        {" 12", 12},
        {"\t\n12", 12},
        {"+12", 12},
        {"-12", -12},
        {"12 ", 0},
        {"12a", 0},
        {"0x10", 0},
        {"1e3", 0},
        {"+", 0},
        {"-", 0},
        {" ", 0},
        {"+-1", 0},
        {"007", 7},
        {"1.0", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(lib::TextToInt(c.text), c.value) << '"' << c.text << '"';
    // This string holds three chars, with a NUL after "12", so the whole std::string length must
    // be read and not just the C string.
    EXPECT_EQ(lib::TextToInt(std::string("12\0", 3)), 0);
}

// Texts that strtod reads in full are accepted: hex, hex floats, inf and nan, overflow to HUGE_VAL
// and underflow to 0. Any text strtod would stop early in, such as "12 ", gives no value.
TEST(ParseNumber, ReadsWholeTextsAsStrtodDoes) {
    struct Case {
        const char* text;
        double value;
    };
    const Case numbers[] = {
        {"12", 12},
        {" 12", 12},
        {"1.5", 1.5},
        {"-1.5", -1.5},
        {"+2", 2},
        {".5", 0.5},
        {"5.", 5},
        {"1E+5", 1e5},
        {"1e-3", 1e-3},
        {"0x1F", 31},
        {"0x1p4", 16},
        {"007", 7},
        {"1e999", HUGE_VAL},
        {"-1e999", -HUGE_VAL},
        {"1e-999", 0},
        {"inf", HUGE_VAL},
        {"-Infinity", -HUGE_VAL},
    };
    for (const Case& c : numbers) {
        std::optional<double> parsed = lib::ParseNumber(c.text);
        ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*parsed, c.value) << '"' << c.text << '"';
    }
    // NaN never compares equal to itself, so it is checked with isnan outside the table.
    EXPECT_TRUE(std::isnan(lib::ParseNumber("nan").value()));

    const char* notNumbers[] = {"", " ", "\"", "12 ", "12ab", "1.2.3", "1e", "--1", "0x", "abc", ","};
    for (const char* text : notNumbers) EXPECT_FALSE(lib::ParseNumber(text).has_value()) << '"' << text << '"';
    EXPECT_FALSE(lib::ParseNumber(std::string("1\0"
                                              "2",
                                              3))
                     .has_value());
}

// strtod and printf follow LC_NUMERIC, so in this locale they would take the comma as the decimal
// point. The locale is process-wide, so it is set back to C at the end for the tests that follow.
TEST(NumberText, IgnoresTheProcessLocale) {
    // A locale with a decimal comma must change neither direction.
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(lib::FormatNumber(2.5), "2.5");
    EXPECT_EQ(lib::ParseNumber("2.5").value_or(0), 2.5);
    EXPECT_FALSE(lib::ParseNumber("2,5").has_value());
    setlocale(LC_NUMERIC, "C");
}

}  // namespace
