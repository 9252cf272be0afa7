// Small random BASIC programs for tests that hold two ways of running a program to the same
// result: variables, members and items copied into each other (and into themselves), lists and
// grids filled at dense and sparse keys, walked, grown and printed whole, Equal, arithmetic and
// text, comparisons, IF, FOR and WHILE loops, and functions with BYREF and by-value parameters.
// Every program ends, prints as it goes and prints what its variables hold at the end.
#pragma once

#include <cstdint>
#include <string>

namespace programs {

// The program of one seed; the same seed gives the same program on every platform.
std::string GenerateProgram(std::uint64_t seed);

}  // namespace programs
