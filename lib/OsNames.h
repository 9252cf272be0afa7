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

// Why a UTF-8 name from the system cannot stand for its file inside the system, as the end of a
// sentence about the name: the start-up page lacks some of its letters, which it lists ("has
// letters that Brambly cannot use here (they are not in code page 1252): з о 😀"). Empty when
// FromOsName and ToOsName give the name back unchanged.
std::string UnusableNameReason(const std::string& osName);

}  // namespace lib
