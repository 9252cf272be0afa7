// Export names and kinds as tables, and the stand-alone builder on a copy of the built runtime:
// the resources read back exactly, the runtime's placeholders replaced, the mode, and failures
// that leave an old target whole and no temporary file behind.
#include "ide/core/build/StandAloneBuilder.h"
#include "lib/ExeResources.h"
#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string kVumo = BRAMBLY_BINARY_DIR "/bin/vumo";
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "not really an image, but bytes";

TEST(ExportNamesTest, DefaultExportNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/kim/game.bas", "game"}, {"/home/kim/my.game.bas", "my.game"}, {"/home/kim/game", "game"},
        {"game.BAS", "game"},           {"\"/home/kim/pong.bas\"", "pong"},   {"C:\\games\\pong.bas", "pong"},
        {"/home/k.m/readme", "readme"},
    };
    for (const auto& [source, name] : cases) EXPECT_EQ(ide::DefaultExportName(source), name) << source;
}

TEST(ExportNamesTest, OnlyAVmexeExtensionMakesAProgramFile) {
    const std::pair<const char*, bool> cases[] = {
        {"/t/x.vmexe", true},  {"/t/x.VMEXE", true}, {"/t/x.VmExe", true},      {"/t/x.exe", false},
        {"/t/x.txt", false},   {"/t/x", false},      {"/t/x.vmexe.exe", false}, {"/t/vmexe", false},
        {"/t.vmexe/x", false}, {"/t/x.vmex", false},
    };
    for (const auto& [target, isProgramFile] : cases)
        EXPECT_EQ(ide::IsProgramFileTarget(target), isProgramFile) << target;
}

class StandAloneBuilderTest : public testing::Test {
protected:
    void SetUp() override {
        // The runtime is copied, so that no test could ever touch the built one.
        ASSERT_TRUE(lib::ReadWholeFile(kVumo, runtimeBytes));
        ASSERT_TRUE(lib::WriteWholeFile(runtime, runtimeBytes));
        ASSERT_TRUE(lib::WriteWholeFile(icon, kPng));
    }

    // The names in the folder other than the test's own files.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path)) {
            const std::string name = entry.path().filename().string();
            if (name != "vumo" && name != "icon.png" && name != "game") names.push_back(name);
        }
        return names;
    }

    TempFolder folder;
    std::string runtimeBytes;
    const std::string runtime = folder / "vumo";
    const std::string icon = folder / "icon.png";
    const std::string target = folder / "game";
};

TEST_F(StandAloneBuilderTest, TheCopyCarriesProgramTitleAndIconInPlaceOfThePlaceholders) {
    const std::string program = "#codepage 1252\r\npushnumber 1\r\npop";
    ASSERT_TRUE(ide::BuildStandAloneProgram(runtime, target, program, "My Game", icon));

    std::string found;
    ASSERT_TRUE(lib::FindExeResource(target, lib::RT_RCDATA, "PROG_ASM", found));
    EXPECT_EQ(found, program);
    ASSERT_TRUE(lib::FindExeResource(target, lib::RT_RCDATA, "PROG_NAME", found));
    EXPECT_EQ(found, "My Game");
    ASSERT_TRUE(lib::FindExeResource(target, lib::RT_GROUP_ICON, "PROG_ICO", found));
    EXPECT_EQ(found, lib::MakeIconGroup(static_cast<std::uint32_t>(kPng.size())));
    ASSERT_TRUE(lib::FindExeResource(target, lib::RT_ICON, 1, found));
    EXPECT_EQ(found, kPng);
    // The program part of the runtime is kept byte for byte.
    std::string built;
    ASSERT_TRUE(lib::ReadWholeFile(target, built));
    EXPECT_EQ(built.compare(0, 4096, runtimeBytes, 0, 4096), 0);

    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    EXPECT_TRUE(Leftovers().empty());
    // The runtime it was copied from is unchanged.
    std::string after;
    ASSERT_TRUE(lib::ReadWholeFile(runtime, after));
    EXPECT_EQ(after, runtimeBytes);
}

TEST_F(StandAloneBuilderTest, WithoutIconTheRuntimesOwnIconStays) {
    std::string ownGroup, group;
    ASSERT_TRUE(lib::FindExeResource(runtime, lib::RT_GROUP_ICON, "PROG_ICO", ownGroup));
    ASSERT_TRUE(ide::BuildStandAloneProgram(runtime, target, "pop", "Game", ""));
    ASSERT_TRUE(lib::FindExeResource(target, lib::RT_GROUP_ICON, "PROG_ICO", group));
    EXPECT_EQ(group, ownGroup);
    // An icon that cannot be read is no failure either.
    ASSERT_TRUE(ide::BuildStandAloneProgram(runtime, target, "pop", "Game", folder / "missing.png"));
    ASSERT_TRUE(lib::FindExeResource(target, lib::RT_GROUP_ICON, "PROG_ICO", group));
    EXPECT_EQ(group, ownGroup);
}

TEST_F(StandAloneBuilderTest, AFailureLeavesTheOldTargetWholeAndNoTemporaryFile) {
    ASSERT_TRUE(lib::WriteWholeFile(target, "the old program"));
    // No runtime to copy.
    EXPECT_FALSE(ide::BuildStandAloneProgram(folder / "no-runtime", target, "pop", "Game", ""));
    // A folder that does not exist.
    EXPECT_FALSE(ide::BuildStandAloneProgram(runtime, folder / "none/game", "pop", "Game", ""));
    std::string kept;
    ASSERT_TRUE(lib::ReadWholeFile(target, kept));
    EXPECT_EQ(kept, "the old program");
    // A target that cannot be replaced (a folder with content) keeps its content.
    const std::string occupied = folder / "occupied";
    fs::create_directory(occupied);
    ASSERT_TRUE(lib::WriteWholeFile(occupied + "/inside", "x"));
    EXPECT_FALSE(ide::BuildStandAloneProgram(runtime, occupied, "pop", "Game", ""));
    EXPECT_TRUE(fs::exists(occupied + "/inside"));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{"occupied"});
}

TEST_F(StandAloneBuilderTest, TheRuntimeIsNeverItsOwnTarget) {
    EXPECT_FALSE(ide::BuildStandAloneProgram(runtime, runtime, "pop", "Game", ""));
    // Also not through another name for the same file.
    fs::create_symlink(runtime, folder / "link");
    EXPECT_FALSE(ide::BuildStandAloneProgram(runtime, folder / "link", "pop", "Game", ""));
    fs::create_hard_link(runtime, folder / "hard");
    EXPECT_FALSE(ide::BuildStandAloneProgram(runtime, folder / "hard", "pop", "Game", ""));
    std::string after;
    ASSERT_TRUE(lib::ReadWholeFile(runtime, after));
    EXPECT_EQ(after, runtimeBytes);
    std::string program;
    ASSERT_TRUE(lib::FindExeResource(runtime, lib::RT_RCDATA, "PROG_ASM", program));
    EXPECT_EQ(program, "null-null-null");
    fs::remove(folder / "link");
    fs::remove(folder / "hard");
    EXPECT_TRUE(Leftovers().empty());
}

}  // namespace
