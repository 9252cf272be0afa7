// Whole files: raw bytes both ways, and every failure reported as one.
#include "lib/WholeFile.h"

#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

namespace {

const std::string RawBytes = std::string("line\r\nnul\0byte\xFF\n\r", 18);

TEST(WholeFile, BytesRoundTripUnchanged) {
    TempFolder folder;
    for (const std::string& bytes : {RawBytes, std::string(), std::string(200000, '\x80')}) {
        ASSERT_TRUE(lib::WriteWholeFile(folder / "f.bin", bytes));
        std::string read = "old";
        ASSERT_TRUE(lib::ReadWholeFile(folder / "f.bin", read));
        EXPECT_EQ(read, bytes);
    }
}

// A file over the size given is refused without being read: a big sparse one, one byte over, and
// a device that never ends; a file of exactly that size is read.
TEST(WholeFile, FilesOverTheSizeGivenAreRefused) {
    TempFolder folder;
    const std::string sparse = folder / "sparse";
    ASSERT_TRUE(lib::WriteWholeFile(sparse, ""));
    ASSERT_EQ(truncate(sparse.c_str(), 1LL << 40), 0);
    std::string text = "unchanged";
    EXPECT_FALSE(lib::ReadWholeFile(sparse, text, 1 << 20));
    ASSERT_TRUE(lib::WriteWholeFile(folder / "f", "12345"));
    EXPECT_FALSE(lib::ReadWholeFile(folder / "f", text, 4));
    EXPECT_FALSE(lib::ReadWholeFile("/dev/zero", text, 1 << 20));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(lib::ReadWholeFile(folder / "f", text, 5));
    EXPECT_EQ(text, "12345");
}

// Only regular files are read: a pipe that nobody writes and devices are refused at once. The read
// runs in a child that an alarm ends, so a read that waited would fail the test, not hang it.
TEST(WholeFile, OnlyRegularFilesAreRead) {
    TempFolder folder;
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
        EXPECT_EXIT(
            {
                alarm(60);
                std::string text;
                _exit(lib::ReadWholeFile(path, text) ? 1 : 0);
            },
            testing::ExitedWithCode(0), "")
            << path;
    }
}

// The outcome says why a file gave no text. Files of the system claim a size of 0: one that ends
// within the bytes allowed is read, one that goes on (pagemap describes every page the process
// could map) is refused once more bytes than allowed came, through a link as well. A pipe is
// refused as no regular file without waiting for a writer (a child that an alarm ends runs it).
TEST(WholeFile, OutcomesSayWhyAFileGaveNoText) {
    TempFolder folder;
    ASSERT_TRUE(lib::WriteWholeFile(folder / "five", "12345"));
    std::filesystem::create_symlink("/proc/self/pagemap", folder / "pagemap.bas");
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::size_t maxBytes;
        lib::ReadOutcome outcome;
    };
    const Case cases[] = {
        {folder / "five", 5, lib::ReadOutcome::Read},
        {folder / "five", 4, lib::ReadOutcome::TooLarge},
        {folder / "missing", 5, lib::ReadOutcome::Missing},
        {folder / "five/below", 5, lib::ReadOutcome::Missing},
        {folder.path, 5, lib::ReadOutcome::NotRegularFile},
        {"/dev/zero", 5, lib::ReadOutcome::NotRegularFile},
        {"/proc/self/status", 1 << 20, lib::ReadOutcome::Read},
        {"/proc/self/pagemap", 1 << 20, lib::ReadOutcome::TooLarge},
        {folder / "pagemap.bas", 1 << 20, lib::ReadOutcome::TooLarge},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(lib::ReadWholeFileOutcome(c.path, text, c.maxBytes), c.outcome) << c.path;
        EXPECT_EQ(text.empty(), c.outcome != lib::ReadOutcome::Read) << c.path;
    }
    EXPECT_EXIT(
        {
            alarm(60);
            std::string text;
            _exit(lib::ReadWholeFileOutcome(fifo, text, 5) == lib::ReadOutcome::NotRegularFile ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(lib::RefusalReason(lib::ReadOutcome::TooLarge, 64u << 20), "is larger than 64 MiB");
    EXPECT_EQ(lib::RefusalReason(lib::ReadOutcome::TooLarge, 4), "is larger than 4 bytes");
    EXPECT_EQ(lib::RefusalReason(lib::ReadOutcome::NotRegularFile, 4), "is not a regular file");
}

TEST(WholeFile, WriteTruncatesALongerFile) {
    TempFolder folder;
    ASSERT_TRUE(lib::WriteWholeFile(folder / "f", "a long first content"));
    ASSERT_TRUE(lib::WriteWholeFile(folder / "f", "short"));
    std::string read;
    ASSERT_TRUE(lib::ReadWholeFile(folder / "f", read));
    EXPECT_EQ(read, "short");
}

TEST(WholeFile, FailuresReturnFalseAndKeepTheOutput) {
    TempFolder folder;
    std::string text = "unchanged";
    const std::string unreadable[] = {folder / "missing", folder.path, folder / "missing/f", "",
                                      std::string("/etc/hostname\0x", 15)};
    for (const std::string& path : unreadable) {
        EXPECT_FALSE(lib::ReadWholeFile(path, text)) << path;
        EXPECT_EQ(text, "unchanged");
    }
    const std::string unwritable[] = {folder.path, folder / "missing/f", "", std::string("f\0x", 3)};
    for (const std::string& path : unwritable) EXPECT_FALSE(lib::WriteWholeFile(path, "x")) << path;
}

TEST(WholeFile, AFullDiskIsAFailure) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(lib::WriteWholeFile("/dev/full", "x"));
    EXPECT_FALSE(lib::WriteWholeFile("/dev/full", std::string(100000, 'x')));
}

TEST(WholeFile, FileExists) {
    TempFolder folder;
    ASSERT_TRUE(lib::WriteWholeFile(folder / "file", "x"));
    std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {folder / "file", true},          {folder.path, true},
        {folder.path + "/", true},        {folder / "missing", false},
        {folder / "missing/file", false}, {folder / "file/below", false},  // a file used as a folder
        {folder / "dangling", false},     {"", false},
        {std::string("/\0", 2), false},   {folder / std::string(5000, 'n'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(lib::FileExists(c.path), c.exists) << c.path;
}

TEST(WholeFile, FileExistsRaisesForOtherFailures) {
    TempFolder folder;
    std::filesystem::create_symlink(folder / "loop", folder / "loop");
    EXPECT_THROW(lib::FileExists(folder / "loop"), std::filesystem::filesystem_error);
}

}  // namespace
