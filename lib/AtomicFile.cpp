// Replacing a file through a synced temporary file in the same folder and a rename, which
// the file system performs as one step: readers see the old file or the new, never a part.
#include "lib/AtomicFile.h"

#include "lib/OsNames.h"
#include "lib/WholeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace lib {

namespace {

constexpr mode_t NewFileMode = 0666;  // narrowed by the process's umask
// Names tried for the temporary file before giving up; each clash means another writer
// made the same name at the same moment.
constexpr int TemporaryNameAttempts = 100;

// The file a path finally names: a symbolic link is followed, so the linked file is
// replaced and the link stays.
std::string ResolvedTarget(const std::string& osPath) {
    struct stat info;
    if (lstat(osPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(osPath.c_str(), resolved)) return resolved;
    }
    return osPath;
}

std::string FolderOf(const std::string& osPath) {
    std::size_t slash = osPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : osPath.substr(0, slash);
}

// A temporary file is named after its target, the writing process and a count:
// "<target>.tmp<pid>-<n>".
constexpr std::string_view kTemporaryMark = ".tmp";

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True when the file name is one a temporary file for the target's file name gets.
bool IsTemporaryNameFor(std::string_view name, std::string_view targetName) {
    if (!name.starts_with(targetName) || !name.substr(targetName.size()).starts_with(kTemporaryMark)) return false;
    const std::string_view numbers = name.substr(targetName.size() + kTemporaryMark.size());
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && IsDigits(numbers.substr(0, dash)) && IsDigits(numbers.substr(dash + 1));
}

// Creates a new, unused file beside the target; returns its descriptor and name.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryName) {
    static std::atomic<unsigned> counter = 0;
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        temporaryName =
            target + std::string(kTemporaryMark) + std::to_string(getpid()) + "-" + std::to_string(counter++);
        int fd = open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself durable; a failure here loses nothing, so it is not reported.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& bytes) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    std::string target = ResolvedTarget(ToOsName(path));
    struct stat existing;
    bool hasExisting = stat(target.c_str(), &existing) == 0;
    if (hasExisting && !S_ISREG(existing.st_mode)) return false;

    std::string temporary;
    int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && (!hasExisting || fchmod(fd, existing.st_mode & 07777) == 0) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

void RemoveLeftTemporaryFiles(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return;
    const std::string target = ResolvedTarget(ToOsName(path));
    const std::string folder = FolderOf(target);
    const std::string_view targetName = std::string_view(target).substr(target.rfind('/') + 1);  // npos + 1 is 0
    DIR* entries = opendir(folder.c_str());
    if (!entries) return;
    while (const dirent* entry = readdir(entries)) {
        // unlinkat removes the entry itself: a link is not followed, a folder is left alone.
        if (IsTemporaryNameFor(entry->d_name, targetName)) unlinkat(dirfd(entries), entry->d_name, 0);
    }
    closedir(entries);
}

}  // namespace lib
