// Replacing a file: the new content arrives whole, or the old file stays as it was.
#include "lib/AtomicFile.h"

#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Reads the file through the library reader; a failed read adds a non-fatal failure naming the
// path, so the comparison that follows still runs and reports the content it got.
std::string Content(const std::string& path) {
    std::string text;
    EXPECT_TRUE(lib::ReadWholeFile(path, text)) << path;
    return text;
}

// Counts only the entries directly inside the folder, without recursing; a count of 1 after a
// replace means no temporary file was left beside the target.
std::size_t EntryCount(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(AtomicFile, CreatesAndReplaces) {
    TempFolder folder;
    const std::string path = folder / "settings.ini";
    ASSERT_TRUE(lib::ReplaceFileContents(path, "first"));
    EXPECT_EQ(Content(path), "first");
    ASSERT_TRUE(lib::ReplaceFileContents(path, std::string("\0second\r\n", 9)));
    EXPECT_EQ(Content(path), std::string("\0second\r\n", 9));
    ASSERT_TRUE(lib::ReplaceFileContents(path, ""));
    EXPECT_EQ(Content(path), "");
    EXPECT_EQ(EntryCount(folder.path), 1u);  // no temporary file left behind
}

TEST(AtomicFile, KeepsPermissionsAndFollowsLinks) {
    TempFolder folder;
    const std::string target = folder / "program";
    ASSERT_TRUE(lib::WriteWholeFile(target, "old"));
    // Masking with perms::all at the check below drops the file-type bits, so only this mode is
    // compared after the replacement.
    fs::permissions(target, fs::perms(0750));
    fs::create_symlink(target, folder / "link");

    // Replacing through the link must rewrite the target and leave the link itself a symlink, not
    // put a regular file in its place.
    ASSERT_TRUE(lib::ReplaceFileContents(folder / "link", "new"));
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(Content(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0750));
}

TEST(AtomicFile, FailureLeavesTheOldFile) {
    TempFolder folder;
    const std::string path = folder / "source.bas";
    ASSERT_TRUE(lib::WriteWholeFile(path, "precious"));

    // Writing beyond the file size limit fails in the middle of the new content.
    struct rlimit saved;
    // The current limits are saved first so they can be put back whether or not the replace
    // succeeds.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignoring it
    // makes the write fail with an error, so the library sees the failure.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; 4 bytes is far shorter than the new text, so its write stops
    // partway while the existing 8-byte file is not touched.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool replaced = lib::ReplaceFileContents(path, "a much longer text than four bytes");
    // Restored before any check, so the reads below and later tests run under the original limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(Content(path), "precious");
    EXPECT_EQ(EntryCount(folder.path), 1u);
}

TEST(AtomicFile, RefusesWhatCannotBeReplaced) {
    TempFolder folder;
    fs::create_directory(folder / "sub");
    // A directory, a file in a folder that does not exist, an empty path, and a path with an
    // embedded NUL, kept by passing the length 3 explicitly.
    const std::string paths[] = {folder / "sub", folder / "missing/f", "", std::string("f\0x", 3)};
    for (const std::string& path : paths) EXPECT_FALSE(lib::ReplaceFileContents(path, "x")) << path;
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    // Only "sub" remains, so no refused attempt left a file behind.
    EXPECT_EQ(EntryCount(folder.path), 1u);
}

}  // namespace
