// The runtime's save and open dialogs for files of one extension, shown by zenity or, when it is
// missing, by kdialog. Neither installed, a cancel, or a failure all give an empty text.
#pragma once

#include <string>
#include <vector>

namespace pimlib {

enum class EFileDialog { Save, Open };

// The argument vector that shows the dialog with the given tool ("zenity" or "kdialog"): a filter
// for the extension and one for all files, the documents folder with the name "*.<extension>",
// and for saving a question before an existing file is replaced.
std::vector<std::string> FileDialogArguments(const std::string& tool, EFileDialog kind, const std::string& extension,
                                             const std::string& documentsFolder);

// Shows the dialog and returns the chosen path (code-page text), or an empty text. A file name
// chosen for saving without any extension gets this one.
std::string ShowFileDialog(EFileDialog kind, const std::string& extension);

}  // namespace pimlib
