// The stored values of this process. A load reads "settings.ini" without waiting for anyone (the
// file is only ever replaced whole); after the first, it gives the copy in memory, which a reader
// thread reads again whenever another program has replaced the file. A save returns at once and
// waits, with this process's other saves, for the file's writer thread, which takes the settings
// lock in turn with other programs and puts them into the file, and tries again while a write
// fails. The program's own later loads see its saves before they are written. Nothing here ever
// stops the program's thread for another program or for a reading of a large file.
#pragma once

#include <chrono>
#include <string>

namespace pimlib {

// How long a program that has ended still waits for its saves while nothing moves them forward:
// no turn of its own writes and no other program writes while it waits for its turn. Programs
// taking turns on the store keep the wait going; a holder that keeps the store for longer than
// any save takes (a whole 16 MiB file is rewritten in about a second) is stuck. Short enough
// that a process whose window has gone does not stay on for long.
inline constexpr std::chrono::seconds kStoreEndWait{5};

// The text stored under the (plain) section and key in the settings file at path, this
// process's own saves included, or the default; the default too when the file cannot be read.
std::string LoadStoredValue(const std::string& path, const std::string& section, const std::string& key,
                            const std::string& defaultText);

// Saves the value for the writer to put into the file, and returns at once. False when it is
// not stored: the file cannot be read, the name or the value is too long, or the section or the
// file would grow past its limit (as this process sees the file).
bool SaveStoredValue(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value);

// For the program's end, once its window is gone: waits for this process's saves to be written
// for as long as the store moves, giving them up after kStoreEndWait without a move, and says on
// the error output how many it gives up, in which file, and why.
void FinishStoredValues();

}  // namespace pimlib
