// The runtime's save and open dialogs for files of one extension, shown by zenity or, when it is
// missing, by kdialog. Neither installed, a cancel, or a failure all give an empty text.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace pimlib {

enum class EFileDialog { Save, Open };

// The window a dialog belongs to. The dialog runs as a process of its own; meanwhile whileOpen
// (when set) is called with that process's id about every kDialogPaintIntervalMs, to keep the
// window painted and tie the dialog's window to it, and ends the dialog by returning false.
struct SDialogOwner {
    unsigned long window = 0;  // the X11 window the dialog belongs to; 0 for none
    std::function<bool(pid_t dialog)> whileOpen;
};

// About one frame of a display, so that uncovered parts of the window are painted at once.
inline constexpr int kDialogPaintIntervalMs = 16;

// The argument vector that shows the dialog with the given tool ("zenity" or "kdialog"): its title
// ("Save As" or "Open") and owner window (unless 0), a filter for the extension and one for all
// files, the documents folder with the name "*.<extension>", and for saving a question before an
// existing file is replaced.
std::vector<std::string> FileDialogArguments(const std::string& tool, EFileDialog kind, const std::string& extension,
                                             const std::string& documentsFolder, unsigned long ownerWindow);

// Shows the dialog and returns the chosen path (code-page text), or an empty text, also when the
// owner ended it. A file name chosen for saving without any extension gets this one.
std::string ShowFileDialog(EFileDialog kind, const std::string& extension, const SDialogOwner& owner = {});

}  // namespace pimlib
