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

// Removes the temporary files that ReplaceFileContents on the same path left behind when its
// process was killed (or stopped by a file-size limit) in the middle. Only for a caller that
// holds a lock that every writer of the file takes, so that none of them is still being written.
void RemoveLeftTemporaryFiles(const std::string& path);

}  // namespace lib
