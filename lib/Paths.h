// Path texts for the IDE and the compiler: splitting a path into folder, file name,
// base name and extension, listing a folder's files, finding a file named in a program
// beside the source that names it, and the folder for temporary files. Both "/" and
// "\" (as written in program text) count as separators; built paths are joined with "/".
#pragma once

#include <deque>
#include <string>

namespace lib {

// The text after the last "." (anywhere in the path); empty when there is none.
std::string GetFileExtension(const std::string& path);

// The text after the last separator; the whole path when there is none.
std::string GetFileName(const std::string& path);

// The file name without the part from its last "." on.
std::string GetFileBaseName(const std::string& path);

// The text before the last separator; empty when there is none.
std::string GetFolder(const std::string& path);

// The same folder and base name with the new extension (given without its point).
std::string ChangeExtension(const std::string& path, const std::string& extension);

// The path without trailing separators; a path of separators only is returned unchanged.
std::string StripTrailingSeparators(const std::string& path);

// The names of the files (not folders) in the folder, sorted; empty when it cannot be read.
std::deque<std::string> ListFolderFiles(const std::string& folder);

// The path of the file named by a program: beside the naming source (in folder) when
// there, else the name as it stands. A regular file comes first; when neither place holds
// one, the first place where something else stands (a folder, a pipe), which the reader then
// refuses; empty when nothing is there. File-system errors count as "not found".
std::string FindFileIn(const std::string& name, const std::string& folder);

// Why a file or folder could not be used: what failed, then the system's message for the error
// number in brackets ("cannot be made (Permission denied)").
std::string WithSystemReason(const std::string& what, int error);

// This user's private folder for temporary files, or why there is none.
struct STempFolder {
    std::string path;  // empty when no folder can be used
    // Each folder tried and refused, as "<folder> <reason>" (for example "is a link", "belongs to
    // another user", "cannot be made (Permission denied)"), separated by "; ".
    std::string refusal;
};

// This user's private folder for temporary files: brambly-<uid> in TEMP or TMPDIR when set, else
// in /tmp, created with mode 0700. The shared folder itself is never written, so another user's
// link or pipe there cannot take what the IDE writes. When that folder cannot be used (a link,
// someone else's, a file, or TEMP missing or unwritable), a folder no other user can make first:
// brambly in $XDG_RUNTIME_DIR when set, else Brambly/temp in the user's cache folder, each
// accepted only when it is a real folder of this user's.
STempFolder GetTempFolder();

}  // namespace lib
