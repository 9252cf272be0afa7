// File names at the boundary to the operating system. Inside the system a file name is
// code-page text like all other text; Linux names are UTF-8. Names are converted with the
// machine's start-up page, as Windows interprets narrow names in its ANSI code page.
#pragma once

#include <string>

namespace lib {

// A code-page file name as the UTF-8 name to pass to a system call.
std::string ToOsName(const std::string& name);

// A UTF-8 name from the system (directory listing, dialog, argument) as code-page text.
std::string FromOsName(const std::string& osName);

// Why a UTF-8 path from the system cannot stand for its file inside the system, as a sentence
// without its capital and full stop: the start-up page lacks some of its letters, in the file's
// name or else in its folder, which it lists ("its name has letters that Brambly cannot use here
// (they are not in code page 1252): з о 😀"). Empty when FromOsName and ToOsName give the path
// back unchanged.
std::string UnusablePathReason(const std::string& osPath);

}  // namespace lib
