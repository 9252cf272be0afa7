// The texts that make the desktop open ".bas" files with the IDE and "brambly:" app links with
// the runtime: the two desktop entries, the MIME type of BASIC sources, and the user's list of
// default applications with our two entries set.
#pragma once

#include <string>

namespace ide {

inline constexpr const char* BasMimeType = "text/x-basic";
inline constexpr const char* AppLinkMimeType = "x-scheme-handler/brambly";
inline constexpr const char* IdeDesktopFileName = "brambly.desktop";
inline constexpr const char* RuntimeDesktopFileName = "vumo.desktop";

// Desktop entry of the IDE started as ideProgram (an absolute path), opening BASIC sources.
std::string IdeDesktopEntry(const std::string& ideProgram);

// Desktop entry of the runtime started as runtimeProgram, opening app links.
std::string RuntimeDesktopEntry(const std::string& runtimeProgram);

// The shared-mime-info package that names "*.bas" files a BASIC source.
std::string BasMimePackage();

// The text of a "mimeapps.list" with, in its [Default Applications] group, the IDE's entry for
// BASIC sources and the runtime's entry for app links; every other line kept as it was.
std::string WithDefaultApplications(const std::string& mimeappsList);

}  // namespace ide
