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

// Replaces text by every byte of the file and returns true; returns false and leaves text
// unchanged when the file cannot be opened or read, is not a regular file (a folder, a device,
// a pipe: refused without waiting for a writer), or holds more than maxBytes
// (which is looked at before anything is read, and again while reading a file that grows).
bool ReadWholeFile(const std::string& path, std::string& text, std::size_t maxBytes = SIZE_MAX);

// As ReadWholeFile, but a file longer than maxBytes gives its first maxBytes bytes.
bool ReadFileStart(const std::string& path, std::string& text, std::size_t maxBytes);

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
