// Resources appended to an executable: writing and reading them back, language preference,
// the icon group, and tables damaged in every field the reader relies on.
#include "lib/ExeResources.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Reads all bytes; a missing file gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncates, so a shorter damaged copy replaces all of the previous content.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ExeResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at once out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("exeresources-" + std::to_string(getpid()));
        fs::create_directories(folder);
        exe = (folder / "program").string();
        WriteFile(exe, program);
        // Mode 0755 is set so the tests can check that writing resources keeps it.
        chmod(exe.c_str(), 0755);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Find(const lib::SResourceId& type, const lib::SResourceId& name) {
        std::string data = "<none>";
        return lib::FindExeResource(exe, type, name, data) ? data : "<none>";
    }

    fs::path folder;
    std::string exe;
    static constexpr char kProgramBytes[] =
        "\x7F"
        "ELF pretend program bytes\0\x01\x02";
    // sizeof - 1 drops only the literal's terminator, so the program keeps its inner NUL and the
    // two bytes after it.
    const std::string program = std::string(kProgramBytes, sizeof kProgramBytes - 1);
};

TEST_F(ExeResourcesTest, WrittenResourcesReadBackAndTheProgramStaysIntact) {
    EXPECT_EQ(Find(lib::RT_RCDATA, "PROG_NAME"), "<none>");
    ASSERT_TRUE(lib::SetExeResource(exe, "PROG_NAME", lib::RT_RCDATA, "First"));
    ASSERT_TRUE(lib::SetExeResource(exe, "PROG_ASM", lib::RT_RCDATA, std::string("a\0b\r\n", 5)));
    // Setting PROG_NAME again replaces the first value.
    ASSERT_TRUE(lib::SetExeResource(exe, "PROG_NAME", lib::RT_RCDATA, "Second"));

    EXPECT_EQ(Find(lib::RT_RCDATA, "PROG_NAME"), "Second");
    EXPECT_EQ(Find(lib::RT_RCDATA, "PROG_ASM"), std::string("a\0b\r\n", 5));
    EXPECT_EQ(Find(lib::RT_RCDATA, "prog_name"), "<none>");  // names are exact
    EXPECT_EQ(Find(lib::RT_ICON, "PROG_NAME"), "<none>");    // so are types
    // Resources are added after the program, whose bytes stay untouched at the start of the file.
    EXPECT_EQ(ReadFile(exe).substr(0, program.size()), program);

    struct stat status;
    ASSERT_EQ(stat(exe.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
}

TEST_F(ExeResourcesTest, EmptyDataWritesNothing) {
    const std::string missing = (folder / "missing").string();
    // Empty data succeeds without touching or creating the file; non-empty data for a missing file
    // fails.
    EXPECT_TRUE(lib::SetExeResource(missing, "PROG_NAME", lib::RT_RCDATA, ""));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(lib::SetExeResource(exe, "PROG_NAME", lib::RT_RCDATA, ""));
    EXPECT_EQ(ReadFile(exe), program);
    EXPECT_FALSE(lib::SetExeResource(missing, "PROG_NAME", lib::RT_RCDATA, "x"));
}

TEST_F(ExeResourcesTest, NeutralLanguageWinsOverUsEnglishOverOthers) {
    lib::CResourceUpdate update;
    ASSERT_TRUE(update.Begin(exe));
    update.Update(lib::RT_RCDATA, "A", 1031, "german");
    update.Update(lib::RT_RCDATA, "B", 1031, "german");
    update.Update(lib::RT_RCDATA, "B", lib::LanguageEnglishUs, "english");
    update.Update(lib::RT_RCDATA, "C", lib::LanguageEnglishUs, "english");
    update.Update(lib::RT_RCDATA, "C", lib::LanguageNeutral, "neutral");
    update.Update(lib::RT_RCDATA, 7, lib::LanguageNeutral, "number seven");
    // Lookup prefers the neutral language, then US English, then any other: "A" has only German
    // (1031), "B" German and US English, "C" US English and neutral.
    ASSERT_TRUE(update.End());

    EXPECT_EQ(Find(lib::RT_RCDATA, "A"), "german");
    EXPECT_EQ(Find(lib::RT_RCDATA, "B"), "english");
    EXPECT_EQ(Find(lib::RT_RCDATA, "C"), "neutral");
    // A numeric id 7 and the name "7" are different resources.
    EXPECT_EQ(Find(lib::RT_RCDATA, 7), "number seven");
    EXPECT_EQ(Find(lib::RT_RCDATA, "7"), "<none>");

    // A discarded update leaves the file as it was.
    const std::string before = ReadFile(exe);
    ASSERT_TRUE(update.Begin(exe));
    update.Update(lib::RT_RCDATA, "A", lib::LanguageNeutral, "dropped");
    // End(true) throws the pending update away.
    ASSERT_TRUE(update.End(true));
    EXPECT_EQ(ReadFile(exe), before);
}

TEST_F(ExeResourcesTest, IconGroupAndImage) {
    const std::string png = (folder / "icon.png").string();
    // With no image file the icon cannot be set, and the program file stays as it was.
    EXPECT_FALSE(lib::SetExeIcon(exe, "PROG_ICO", png));
    EXPECT_EQ(ReadFile(exe), program);

    const std::string image(5000, '\x89');
    WriteFile(png, image);
    ASSERT_TRUE(lib::SetExeIcon(exe, "PROG_ICO", png));
    const unsigned char expected[] = {0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x80, 0x80, 0x00, 0x00,
                                      0x01, 0x00, 0x18, 0x00, 0x88, 0x13, 0x00, 0x00, 0x01, 0x00};
    EXPECT_EQ(Find(lib::RT_GROUP_ICON, "PROG_ICO"), std::string(std::begin(expected), std::end(expected)));
    // The image itself is stored unchanged as icon 1.
    EXPECT_EQ(Find(lib::RT_ICON, 1), image);
}

// Every field of the footer and the directory, damaged: the reader finds nothing and does not
// crash, and the writer treats the damaged table as part of the program and appends a fresh one.
TEST_F(ExeResourcesTest, DamagedTablesGiveNoResource) {
    ASSERT_TRUE(lib::SetExeResource(exe, "PROG_NAME", lib::RT_RCDATA, "Title"));
    const std::string good = ReadFile(exe);
    // The footer is the last 32 bytes; the single entry's 37 directory bytes sit just before it.
    const std::size_t footer = good.size() - 32;
    const std::size_t directory = good.size() - 32 - (5 + 5 + 9 + 2 + 8 + 8);

    // Writes the value lowest byte first into a copy of the good file.
    auto patch = [&](std::size_t at, std::uint64_t value, int bytes) {
        std::string damaged = good;
        for (int i = 0; i < bytes; ++i) damaged[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return damaged;
    };
    // Offsets follow the layout the cases name: in the footer the table start at +0, the directory
    // at +8, the entry count at +16, the version at +20 and the magic in the last byte; in the
    // directory the id kind at +0 and the name text length at +6; the entry's data offset and size
    // are the 16 bytes before the footer.
    const std::string cases[] = {
        good.substr(0, good.size() - 1),                    // cut short
        good.substr(good.size() - 20),                      // shorter than a footer
        patch(good.size() - 1, 'X', 1),                     // magic
        patch(footer, good.size(), 8),                      // table start beyond the directory
        patch(footer + 8, good.size(), 8),                  // directory beyond the file
        patch(footer + 8, 0, 8),                            // directory before the table start
        patch(footer + 16, 2, 4),                           // more entries than the directory holds
        patch(footer + 16, 0xFFFFFFFFu, 4),                 // absurd entry count
        patch(footer + 20, 2, 4),                           // unknown version
        patch(directory, 7, 1),                             // unknown id kind
        patch(directory + 6, 0xFFFFFFFFu, 4),               // name text longer than the directory
        patch(good.size() - 32 - 16, 0, 8),                 // entry data before the table start
        patch(good.size() - 32 - 16, good.size(), 8),       // entry data beyond the directory
        patch(good.size() - 32 - 8, ~std::uint64_t{0}, 8),  // entry size that overflows
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Adds the case index to any failure, since the cases hold binary data.
        SCOPED_TRACE(i);
        WriteFile(exe, cases[i]);
        EXPECT_EQ(Find(lib::RT_RCDATA, "PROG_NAME"), "<none>");
    }

    // With its magic broken the whole file counts as program, so a fresh table is appended after
    // it and the damaged bytes stay as its prefix.
    WriteFile(exe, cases[2]);
    ASSERT_TRUE(lib::SetExeResource(exe, "PROG_NAME", lib::RT_RCDATA, "Fresh"));
    EXPECT_EQ(Find(lib::RT_RCDATA, "PROG_NAME"), "Fresh");
    EXPECT_EQ(ReadFile(exe).substr(0, cases[2].size()), cases[2]);
}

TEST_F(ExeResourcesTest, AFileWithoutTableHasNoResources) {
    std::string data;
    // The test program file has no table appended, so lookups fail.
    EXPECT_FALSE(lib::FindExeResource(exe, lib::RT_RCDATA, "PROG_ASM", data));
    EXPECT_FALSE(lib::FindExeResource((folder / "missing").string(), lib::RT_RCDATA, "PROG_ASM", data));
    // A directory in place of a file finds nothing.
    EXPECT_FALSE(lib::FindExeResource(folder.string(), lib::RT_RCDATA, "PROG_ASM", data));
    // The running test binary carries no table, so its own resources and icon image are empty.
    EXPECT_FALSE(lib::FindOwnResource(lib::RT_RCDATA, "PROG_ASM", data));
    EXPECT_TRUE(lib::LoadOwnIconImage("PROG_ICO").empty());
}

}  // namespace
