// Numbers as text: the one number-to-text conversion of the system and the strict
// parsers that read a whole text as a number. Nothing here depends on the process
// locale: the decimal point is always a full stop.
#pragma once

#include <optional>
#include <string>

namespace lib {

// The text of a number wherever the system shows, stores or compares one: fixed-point,
// no exponent, no trailing zeros ("100", "2.5", "-0", "0.00003333333333"); infinities
// and NaNs read "inf", "nan", "nan(ind)", "nan(snan)", with "-" when the sign bit is set.
std::string FormatNumber(double value);

// The decimal integer the whole text spells (leading white space and one sign allowed),
// clamped to the 32-bit range; 0 when the text is not wholly such a number.
int TextToInt(const std::string& text);

// The number the whole text spells as strtod reads it in the classic locale (leading
// white space, sign, decimals, exponent, hexadecimal "0x", "inf", "nan"); none when
// any part of the text is left over or nothing is read.
std::optional<double> ParseNumber(const std::string& text);

}  // namespace lib
