// Whole-file reading and writing through the POSIX calls, so that every failed read,
// write and close is seen and reported.
#include "lib/WholeFile.h"

#include "lib/OsNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace lib {

namespace {

constexpr std::size_t ReadChunkSize = 64 * 1024;
constexpr mode_t NewFileMode = 0666;  // narrowed by the process's umask

// A name with a NUL byte cannot be passed to the system; it names no file.
bool IsPassableName(const std::string& path) {
    return path.find('\0') == std::string::npos;
}

// The not-found family: nothing there, a file used as a folder, a name too long to exist.
bool IsNotFoundError(int error) {
    return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
}

}  // namespace

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

bool FileExists(const std::string& path) {
    if (!IsPassableName(path)) return false;
    std::string osName = ToOsName(path);
    struct stat info;
    if (stat(osName.c_str(), &info) == 0) return true;
    if (IsNotFoundError(errno)) return false;
    throw std::filesystem::filesystem_error("exists", std::filesystem::path(osName),
                                            std::error_code(errno, std::generic_category()));
}

namespace {

// A file's size as fstat gives it is taken room for at once, so a file read whole is held once.
// The open does not wait (a pipe with no writer would hold it for ever); only a regular file is
// read, so a device that never ends or a pipe is refused at once. A file longer than maxBytes is
// refused, or with cutLonger its first maxBytes bytes are taken; either way the bytes read are
// counted, since a file of the system may claim any size.
ReadOutcome ReadRegularFile(const std::string& path, std::string& text, std::size_t maxBytes, bool cutLonger) {
    if (!IsPassableName(path)) return ReadOutcome::Missing;
    int fd = open(ToOsName(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return IsNotFoundError(errno) ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    struct stat info;
    ReadOutcome refusal = ReadOutcome::Read;
    if (fstat(fd, &info) != 0)
        refusal = ReadOutcome::Unreadable;
    else if (!S_ISREG(info.st_mode))
        refusal = ReadOutcome::NotRegularFile;
    else if (!cutLonger && static_cast<std::uint64_t>(info.st_size) > maxBytes)
        refusal = ReadOutcome::TooLarge;
    if (refusal != ReadOutcome::Read) {
        close(fd);
        return refusal;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(info.st_size, maxBytes)));
    char chunk[ReadChunkSize];
    while (bytes.size() < maxBytes || !cutLonger) {
        ssize_t got = read(fd, chunk, cutLonger ? std::min(sizeof chunk, maxBytes - bytes.size()) : sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || static_cast<std::size_t>(got) > maxBytes - bytes.size()) {
            close(fd);
            return got < 0 ? ReadOutcome::Unreadable : ReadOutcome::TooLarge;
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    if (close(fd) != 0) return ReadOutcome::Unreadable;
    text = std::move(bytes);
    return ReadOutcome::Read;
}

}  // namespace

ReadOutcome ReadWholeFileOutcome(const std::string& path, std::string& text, std::size_t maxBytes) {
    return ReadRegularFile(path, text, maxBytes, false);
}

std::string RefusalReason(ReadOutcome outcome, std::size_t maxBytes) {
    constexpr std::size_t kMebibyte = 1024 * 1024;
    switch (outcome) {
        case ReadOutcome::NotRegularFile:
            return "is not a regular file";
        case ReadOutcome::TooLarge:
            return maxBytes % kMebibyte == 0 ? "is larger than " + std::to_string(maxBytes / kMebibyte) + " MiB"
                                             : "is larger than " + std::to_string(maxBytes) + " bytes";
        case ReadOutcome::Unreadable:
            return "cannot be read";
        case ReadOutcome::Read:
        case ReadOutcome::Missing:
            break;
    }
    return {};
}

bool ReadWholeFile(const std::string& path, std::string& text, std::size_t maxBytes) {
    return ReadWholeFileOutcome(path, text, maxBytes) == ReadOutcome::Read;
}

ReadOutcome ReadFileStart(const std::string& path, std::string& text, std::size_t maxBytes) {
    return ReadRegularFile(path, text, maxBytes, true);
}

std::optional<SFileVersion> GetFileVersion(const std::string& path) {
    struct stat info;
    if (!IsPassableName(path) || stat(ToOsName(path).c_str(), &info) != 0) return std::nullopt;
    return FileVersionOf(info);
}

SFileVersion FileVersionOf(const struct stat& info) {
    return SFileVersion{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::uint64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
                        static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
    if (!IsPassableName(path)) return false;
    int fd = open(ToOsName(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, NewFileMode);
    if (fd < 0) return false;
    bool written = WriteAll(fd, text);
    return close(fd) == 0 && written;
}

}  // namespace lib
