// Path texts split and joined on the text alone, plus the few operations that look at
// the file system: listing a folder, finding a file named in a program, and the private
// temporary folder. File-system failures never escape from here: a file that cannot be
// looked at is not there.
#include "lib/Paths.h"

#include "lib/OsNames.h"
#include "lib/UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace lib {

namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr char kJoinSeparator = '/';
// The temporary folder when neither TEMP nor TMPDIR is set, and the name of this user's own
// folder inside it.
constexpr std::string_view kSystemTempFolder = "/tmp";
constexpr std::string_view kPrivateTempPrefix = "brambly-";
// The fallbacks, in folders no other user can write: this user's runtime folder
// ($XDG_RUNTIME_DIR/brambly), else Brambly/temp in the user's cache folder.
constexpr char kRuntimeFolderName[] = "brambly";
constexpr char kCacheFolderName[] = "Brambly";
constexpr char kCacheTempName[] = "temp";
constexpr mode_t kPrivateFolderMode = 0700;

// The text between one pair of surrounding double quotes, or the path as it is.
std::string RemoveQuotes(const std::string& path) {
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') return path.substr(1, path.size() - 2);
    return path;
}

// A name that starts with a separator already has its own: it is not doubled.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!name.empty() && kSeparators.find(name.front()) != std::string_view::npos) return folder + name;
    return folder + kJoinSeparator + name;
}

// True when anything (links followed) stands at the path; a path that cannot be looked at is
// taken as missing.
bool IsEntry(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::status(ToOsName(path), error)) && !error;
}

// A name written in program text may use "\" between its folders.
std::string WithForwardSlashes(const std::string& name) {
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', kJoinSeparator);
    return slashed;
}

// True for a regular file (links followed). Folders, devices and pipes are not files a
// program can use, and a path that cannot be looked at is taken as missing.
bool IsRegularFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(ToOsName(path), error);
    return !error && std::filesystem::is_regular_file(status);
}

const char* NonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The system's folder for temporary files, as the operating system names it: TEMP or TMPDIR
// when set, else /tmp. Often shared by every user of the machine, so any name in it may have been
// taken by another user first.
std::string SharedTempFolder() {
    for (const char* variable : {"TEMP", "TMPDIR"}) {
        if (const char* value = NonEmptyEnvironment(variable)) return value;
    }
    return std::string(kSystemTempFolder);
}

// The folder (an OS name) joined with one name, without doubling a trailing separator.
std::string InFolder(std::string folder, const std::string& name) {
    while (folder.size() > 1 && folder.back() == kJoinSeparator) folder.pop_back();
    if (folder.back() != kJoinSeparator) folder += kJoinSeparator;
    return folder + name;
}

// Creates the folder (an OS name) with mode 0700 when missing and accepts it only when it is a
// real folder (not a link) owned by this user, so another user cannot slip files, links or pipes
// into it. Empty when accepted, else why not.
std::string MakePrivateFolder(const std::string& folder, uid_t uid) {
    if (mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
        return WithSystemReason("cannot be made", errno);
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) return WithSystemReason("cannot be looked at", errno);
    if (S_ISLNK(info.st_mode)) return "is a link";
    if (!S_ISDIR(info.st_mode)) return "is not a folder";
    if (info.st_uid != uid) return "belongs to another user";
    if ((info.st_mode & 0777) != kPrivateFolderMode && chmod(folder.c_str(), kPrivateFolderMode) != 0)
        return WithSystemReason("cannot be made private", errno);
    return std::string();
}

}  // namespace

std::string GetFileExtension(const std::string& path) {
    const std::string unquoted = RemoveQuotes(path);
    const size_t point = unquoted.rfind('.');
    return point == std::string::npos ? std::string() : unquoted.substr(point + 1);
}

std::string GetFileName(const std::string& path) {
    const std::string unquoted = RemoveQuotes(path);
    const size_t separator = unquoted.find_last_of(kSeparators);
    return separator == std::string::npos ? unquoted : unquoted.substr(separator + 1);
}

std::string GetFileBaseName(const std::string& path) {
    const std::string name = GetFileName(path);
    const size_t point = name.rfind('.');
    return point == std::string::npos ? name : name.substr(0, point);
}

std::string GetFolder(const std::string& path) {
    const std::string unquoted = RemoveQuotes(path);
    const size_t separator = unquoted.find_last_of(kSeparators);
    return separator == std::string::npos ? std::string() : unquoted.substr(0, separator);
}

std::string ChangeExtension(const std::string& path, const std::string& extension) {
    const std::string folder = GetFolder(path);
    const std::string newName = GetFileBaseName(path) + "." + extension;
    return folder.empty() ? newName : JoinPath(folder, newName);
}

std::string StripTrailingSeparators(const std::string& path) {
    const size_t last = path.find_last_not_of(kSeparators);
    return last == std::string::npos ? path : path.substr(0, last + 1);
}

std::deque<std::string> ListFolderFiles(const std::string& folder) {
    std::deque<std::string> names;
    const std::string searched = StripTrailingSeparators(folder) + kJoinSeparator;
    std::error_code error;
    std::filesystem::directory_iterator entries(ToOsName(searched), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::error_code typeError;
        if (entries->is_directory(typeError)) continue;
        names.push_back(FromOsName(entries->path().filename().string()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FindFileIn(const std::string& name, const std::string& folder) {
    if (name.empty()) return std::string();  // it would name the folder itself
    const std::string fileName = WithForwardSlashes(name);
    const std::string beside = JoinPath(folder, fileName);
    if (IsRegularFile(beside)) return beside;
    if (IsRegularFile(fileName)) return fileName;
    // Something else stands there (a folder, a pipe): its path, so that the reader can say why it
    // refuses it instead of calling it missing.
    if (IsEntry(beside)) return beside;
    if (IsEntry(fileName)) return fileName;
    return std::string();
}

std::string WithSystemReason(const std::string& what, int error) {
    return what + " (" + std::generic_category().message(error) + ")";
}

STempFolder GetTempFolder() {
    const uid_t uid = getuid();
    STempFolder result;
    // True when the folder (an OS name) is accepted; else its refusal is added.
    const auto accepted = [&](const std::string& folder) {
        const std::string reason = MakePrivateFolder(folder, uid);
        if (reason.empty()) {
            result.path = FromOsName(folder);
            return true;
        }
        if (!result.refusal.empty()) result.refusal += "; ";
        result.refusal += FromOsName(folder) + " " + reason;
        return false;
    };
    if (accepted(InFolder(SharedTempFolder(), std::string(kPrivateTempPrefix) + std::to_string(uid)))) return result;
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeFolder && runtimeFolder[0] == '/' && accepted(InFolder(runtimeFolder, kRuntimeFolderName)))
        return result;
    accepted(InFolder(ToOsName(CacheFolder(kCacheFolderName)), kCacheTempName));
    return result;
}

}  // namespace lib
