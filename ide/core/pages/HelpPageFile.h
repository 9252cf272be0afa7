// The file of a help topic: help/<key>.html beside the IDE. The editor asks with the word under
// the caret as it is written, so "PRINT" and "Sin" must find print.html and sin.html on a file
// system that tells letter cases apart.
#pragma once

#include <string>

namespace ide {

// The path of the page for key in helpFolder: the file of exactly that name, else the one whose
// name matches it without regard to ASCII case. Empty when there is none, and for a key that is
// no plain name (letters, digits and "_"), so a link can never reach outside the folder.
std::string FindHelpPage(const std::string& helpFolder, const std::string& key);

}  // namespace ide
