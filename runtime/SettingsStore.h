// The stored values of this process. A load reads "settings.ini" without waiting for anyone (the
// file is only ever replaced whole) and keeps the copy while the file is unchanged; a save
// returns at once and waits, with this process's other saves, for the file's writer thread,
// which takes the settings lock in turn with other programs and puts them into the file. The
// program's own later loads see its saves before they are written. Nothing here ever stops the
// program's thread for another program.
#pragma once

#include <chrono>
#include <string>

namespace pimlib {

// How long a program that has ended still waits for its saves to be written while another
// program holds the store: far longer than any other program's save takes (a few milliseconds),
// short enough that a process whose window has gone does not stay on for long.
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

// For the program's end, once its window is gone: waits at most kStoreEndWait for this
// process's saves to be written, and says on the error output how many it gives up, and in
// which file.
void FinishStoredValues();

}  // namespace pimlib
