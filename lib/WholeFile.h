// Testing for, reading and writing whole files as raw bytes (no newline or code-page
// translation of the content). Paths are code-page text; they are converted to the
// operating system's UTF-8 names at the system call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace lib {

// True when an entry (file or folder, links followed) exists at the path; false when it
// does not or the name cannot exist. Other failures (no permission to look, for example)
// throw std::filesystem::filesystem_error for the operation "exists".
bool FileExists(const std::string& path);

// What became of reading a whole file.
enum class ReadOutcome {
    Read,            // text holds every byte of the file
    Missing,         // nothing is there
    NotRegularFile,  // a folder, a device or a pipe: refused without waiting for a writer
    TooLarge,        // more than the bytes allowed
    Unreadable,      // no permission, or a read error
};

// Replaces text by every byte of the file and gives Read; otherwise leaves text unchanged and
// says why. A file holds more than maxBytes when it claims to, or when more than that comes from
// reading it: a file of the system (under /proc) claims a size of 0 and may never end. After
// Missing or Unreadable, errno holds the system's reason.
ReadOutcome ReadWholeFileOutcome(const std::string& path, std::string& text, std::size_t maxBytes);

// Why a file was refused, as the end of a sentence about it ("is not a regular file"); empty for
// Read and Missing, which callers word themselves.
std::string RefusalReason(ReadOutcome outcome, std::size_t maxBytes);

// ReadWholeFileOutcome that says only whether the file was read.
bool ReadWholeFile(const std::string& path, std::string& text, std::size_t maxBytes = SIZE_MAX);

// As ReadWholeFileOutcome, but a file longer than maxBytes gives its first maxBytes bytes.
ReadOutcome ReadFileStart(const std::string& path, std::string& text, std::size_t maxBytes);

// What tells one version of a file from another without reading it: the file itself, its size
// and the time it was last written.
struct SFileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const SFileVersion&) const = default;
};

// The version of the file at the path now; none when nothing can be found there.
std::optional<SFileVersion> GetFileVersion(const std::string& path);

// The version of a file as stat or fstat describe it.
SFileVersion FileVersionOf(const struct stat& info);

// Creates or truncates the file and writes exactly the text's bytes; false when it cannot
// be opened, written or closed (a full disk is a failure).
bool WriteWholeFile(const std::string& path, const std::string& text);

// Writes all bytes to an open file descriptor, going on after partial writes; false when
// any write fails. For the other writers of lib that need more than a plain file.
bool WriteAll(int fd, const std::string& bytes);

}  // namespace lib
