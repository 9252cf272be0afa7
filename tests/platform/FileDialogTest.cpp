// File dialogs: the argument vectors given to zenity and kdialog, and the road through a stand-in
// tool on PATH (the real ones need a desktop): a chosen path, a cancel, and no tool at all.
#include "runtime/platform/FileDialog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using pimlib::EFileDialog;

TEST(FileDialogTest, ZenityArguments) {
    using Arguments = std::vector<std::string>;
    EXPECT_EQ(
        pimlib::FileDialogArguments("zenity", EFileDialog::Save, "png", "/home/u/Documents"),
        (Arguments{"zenity", "--file-selection", "--save", "--confirm-overwrite", "--filename=/home/u/Documents/*.png",
                   "--file-filter=PNG files (*.png) | *.png", "--file-filter=All Files(*.*) | *"}));
    EXPECT_EQ(pimlib::FileDialogArguments("zenity", EFileDialog::Open, ".txt", "/d"),
              (Arguments{"zenity", "--file-selection", "--filename=/d/", "--file-filter=.TXT files (*..txt) | *..txt",
                         "--file-filter=All Files(*.*) | *"}));
    EXPECT_EQ(pimlib::FileDialogArguments("kdialog", EFileDialog::Save, "png", "/d"),
              (Arguments{"kdialog", "--getsavefilename", "/d/*.png", "*.png|PNG files (*.png)\n*|All Files(*.*)"}));
}

class FileDialogToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("filedialog-" + std::to_string(getpid()));
        fs::create_directories(folder / "bin");
        oldPath = std::getenv("PATH");
        setenv("PATH", (folder / "bin").c_str(), 1);
        setenv("HOME", folder.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(folder);
    }
    void Tool(const std::string& name, const std::string& script) {
        const fs::path path = folder / "bin" / name;
        std::ofstream(path) << "#!/bin/sh\n" << script;
        chmod(path.c_str(), 0755);
    }

    fs::path folder;
    std::string oldPath;
};

TEST_F(FileDialogToolTest, ChosenPathCancelAndNoTool) {
    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Open, "bas"), "");  // no tool installed

    Tool("kdialog", "echo \"/picked by kdialog/$2\"\n");
    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Save, "bas"),
              "/picked by kdialog/" + folder.string() + "/Documents/*.bas");

    Tool("zenity", "printf '%s\\n' \"/home/u/my file.txt\"\n");
    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Open, "txt"), "/home/u/my file.txt");

    Tool("zenity", "echo /home/u/typed\n");
    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Save, "txt"), "/home/u/typed.txt");
    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Open, "txt"), "/home/u/typed");

    Tool("zenity", "exit 1\n");
    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Save, "txt"), "");

    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Save, std::string(258, 'x')), "");
}

// A name typed without extension becomes an existing file once the extension is added: the user is
// asked before it is replaced, and saying no shows the dialog again.
TEST_F(FileDialogToolTest, ReplacingTheFileTheExtensionNamesIsAskedAbout) {
    const std::string existing = (folder / "drawing.png").string();
    std::ofstream(existing) << "keep";
    const std::string answers = (folder / "answers").string();
    // The stand-in may use shell built-ins only: PATH holds nothing else.
    Tool("zenity", "echo \"$@\" >> '" + answers +
                       "'\n"
                       "if [ \"$1\" = --question ]; then read reply < '" +
                       (folder / "reply").string() +
                       "'; exit \"$reply\"; fi\n"
                       "if [ -e '" +
                       (folder / "second").string() + "' ]; then echo '" + (folder / "other").string() +
                       "'; else : > '" + (folder / "second").string() + "'; echo '" + (folder / "drawing").string() +
                       "'; fi\n");
    std::ofstream((folder / "reply").string()) << "1\n";  // no
    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Save, "png"), (folder / "other.png").string());
    std::ifstream log(answers);
    const std::string asked((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(asked.find("--question --text=drawing.png already exists."), std::string::npos) << asked;

    fs::remove(folder / "second");
    std::ofstream((folder / "reply").string()) << "0\n";  // yes
    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Save, "png"), existing);
}

}  // namespace
