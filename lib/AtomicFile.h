// Replacing a user's file (settings, generated programs, saved sources) so that a failure
// can never leave it half written: the new bytes go to a temporary file in the same
// folder, which is synced and then renamed over the target.
#pragma once

#include <string>

namespace lib {

// Makes the file at path (code-page text) hold exactly bytes. An existing file keeps its
// permission bits; a path that is a symbolic link replaces the file it leads to. On any
// failure returns false, removes the temporary file and leaves the old file as it was.
bool ReplaceFileContents(const std::string& path, const std::string& bytes);

}  // namespace lib
