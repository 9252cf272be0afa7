// A line of the runtime's own in the program's window, for what it has to tell before a program
// runs: a download of the program under way, failed, or not a program.
#pragma once

#include "runtime/PimImpl.h"

#include <string>

namespace pimlib {

inline constexpr char kDownloadingStatus[] = "Downloading the program...";
inline constexpr char kDownloadFailedStatus[] = "The program could not be downloaded.";
inline constexpr char kNotAProgramStatus[] = "What was downloaded is not a Brambly program.";

// Clears the canvas, writes the text (active code page) in the default font at its top-left
// corner and shows it, showing the window if it is still hidden.
void ShowStatusLine(IPimImpl& platform, const std::string& text);

}  // namespace pimlib
