// Numbers as text. Formatting uses std::to_chars and parsing strtod_l with the "C"
// locale object, so the process locale (which Qt changes) never alters a number's text.
#include "lib/NumberText.h"

#include <locale.h>
#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace lib {

namespace {

// Large enough for every fixed-point text FormatNumber makes: a negative subnormal takes
// sign, "0.", and 333 decimals; the largest double 309 integer digits and 10 decimals.
constexpr std::size_t NumberBufferSize = 1024;
constexpr int BasePrecision = 10;

constexpr std::uint64_t SignBit = 0x8000000000000000ULL;
constexpr std::uint64_t QuietBit = 0x0008000000000000ULL;
constexpr std::uint64_t FractionBits = 0x000FFFFFFFFFFFFFULL;

// The text of an infinity or NaN, told apart by its bits: the NaN of an invalid operation
// (sign set, only the quiet bit in the fraction) reads "-nan(ind)".
std::string NonFiniteText(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::string sign = (bits & SignBit) ? "-" : "";
    std::uint64_t fraction = bits & FractionBits;
    if (fraction == 0) return sign + "inf";
    if (!(fraction & QuietBit)) return sign + "nan(snan)";
    if (fraction == QuietBit && (bits & SignBit)) return "-nan(ind)";
    return sign + "nan";
}

// Decimals for a value: 10, and one more for each decimal zero a small value starts with.
int PrecisionFor(double value) {
    double magnitude = std::fabs(value);
    if (magnitude > 0 && magnitude < 0.1)
        return BasePrecision + static_cast<int>(static_cast<std::uint64_t>(-std::log10(magnitude)));
    return BasePrecision;
}

// The text of a whole number below 2^53 (counters and indices, the common case), written
// as an integer: the same text as the fixed-point form without its zero decimals, made
// far faster. Other numbers get none.
std::optional<std::string> WholeNumberText(double value) {
    constexpr double ExactWholeLimit = 9007199254740992.0;  // 2^53
    if (!(std::fabs(value) < ExactWholeLimit)) return std::nullopt;
    const auto whole = static_cast<std::int64_t>(value);
    if (whole != value) return std::nullopt;
    if (whole == 0) return std::string(std::signbit(value) ? "-0" : "0");
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, whole).ptr);
}

locale_t ClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

bool IsCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::string FormatNumber(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (auto whole = WholeNumberText(value)) return *whole;
    char buffer[NumberBufferSize];
    auto [end, error] =
        std::to_chars(buffer, buffer + NumberBufferSize, value, std::chars_format::fixed, PrecisionFor(value));
    if (error != std::errc()) return {};
    // Trailing zeros go, then a point left at the end; the first character always stays.
    std::size_t length = static_cast<std::size_t>(end - buffer);
    while (length > 1 && buffer[length - 1] == '0') --length;
    if (length > 1 && buffer[length - 1] == '.') --length;
    return std::string(buffer, length);
}

int TextToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t firstDigit = i;
    // Accumulated in 64 bits and held just beyond the 32-bit range once it gets there.
    constexpr std::int64_t Saturated = std::int64_t(INT_MAX) + 2;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(Saturated, magnitude * 10 + (text[i] - '0'));
    if (i == firstDigit || i != text.size()) return 0;
    std::int64_t result = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(result, INT_MIN, INT_MAX));
}

std::optional<double> ParseNumber(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    double value = strtod_l(start, &end, ClassicLocale());
    // An embedded NUL ends strtod's text early, so it never counts as the whole text.
    if (end == start || end != start + text.size()) return std::nullopt;
    return value;
}

}  // namespace lib
