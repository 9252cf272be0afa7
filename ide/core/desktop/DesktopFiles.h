// The texts that make the desktop open ".bas" files with the IDE and "brambly:" app links with
// the runtime: the two desktop entries (written for the user at the IDE's start and for an
// install by the install step), the MIME type of BASIC sources, and the user's list of default
// applications with our two entries set.
#pragma once

#include <string>
#include <vector>

namespace ide {

inline constexpr const char* BasMimeType = "text/x-basic";
inline constexpr const char* AppLinkMimeType = "x-scheme-handler/brambly";
inline constexpr const char* IdeDesktopFileName = "brambly.desktop";
inline constexpr const char* RuntimeDesktopFileName = "vumo.desktop";

struct SDesktopEntry {
    const char* fileName;
    std::string text;
};

// The desktop entries of the programs in programFolder (an absolute path): the IDE's, opening
// BASIC sources, and the runtime's, opening app links. The same for the user's own entries and
// for an install's; the folder may hold any character, escaped as desktop entries need.
std::vector<SDesktopEntry> DesktopEntries(const std::string& programFolder);

// The shared-mime-info package that names "*.bas" files a BASIC source.
std::string BasMimePackage();

// The text of a "mimeapps.list" with, in its [Default Applications] group, the IDE's entry for
// BASIC sources and the runtime's entry for app links; every other line kept as it was.
std::string WithDefaultApplications(const std::string& mimeappsList);

}  // namespace ide
