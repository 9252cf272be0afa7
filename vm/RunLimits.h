// The limits that end a runaway program with a clear run-time error long before it takes the
// machine's memory, and the error that a failed allocation becomes. A limit is checked where a
// text grows or an item map takes a new entry, never per instruction.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace vm {

// The longest text, in bytes. Equal to the largest program file and download the runtime takes
// in, so every text it is handed fits; a child's game stays far below it, while a text doubled
// in a loop ends here after 26 steps, having used some 200 MiB at most.
inline constexpr std::size_t kMaxTextLength = 64u * 1024 * 1024;
// The most items of one value: a thousand by a thousand, far more than a game's lists, maps and
// tables hold. An item costs about 16 bytes under a whole-number key and about 310 under a text
// key, so a value at the limit takes from 16 MiB to some 320 MiB, well inside the machine's
// memory, and an array filled in an endless loop ends within seconds.
inline constexpr std::size_t kMaxItemCount = 1024u * 1024;
// The largest program text the runtime loads, the same as the largest download. A compiled
// program takes under 100 bytes per source line and twice the size of the pictures and sounds
// it embeds, so no program a person writes comes near it.
inline constexpr std::size_t kMaxProgramLength = 64u * 1024 * 1024;

inline constexpr char kTextTooLong[] = "Text too long";
inline constexpr char kTooManyItems[] = "Too many items";
inline constexpr char kOutOfMemory[] = "Out of memory";

// A run-time error that ends the program's run with its message also when a built-in raises it:
// a limit reached. (A failed allocation, std::bad_alloc, is passed on the same way.)
class CRunLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowTextTooLong();
[[noreturn]] void ThrowTooManyItems();

// Throws "Text too long" when a text of that length would pass the limit.
inline void CheckTextLength(std::size_t length) {
    if (length > kMaxTextLength) ThrowTextTooLong();
}

}  // namespace vm
