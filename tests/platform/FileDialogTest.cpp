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
    EXPECT_EQ(pimlib::FileDialogArguments("zenity", EFileDialog::Save, "png", "/home/u/Documents", 0x4200007),
              (Arguments{"zenity", "--title=Save As", "--modal", "--attach=69206023", "--file-selection", "--save",
                         "--confirm-overwrite", "--filename=/home/u/Documents/*.png",
                         "--file-filter=PNG files (*.png) | *.png", "--file-filter=All Files(*.*) | *"}));
    EXPECT_EQ(pimlib::FileDialogArguments("zenity", EFileDialog::Open, ".txt", "/d", 0),
              (Arguments{"zenity", "--title=Open", "--file-selection", "--filename=/d/",
                         "--file-filter=.TXT files (*..txt) | *..txt", "--file-filter=All Files(*.*) | *"}));
    EXPECT_EQ(pimlib::FileDialogArguments("kdialog", EFileDialog::Save, "png", "/d", 12),
              (Arguments{"kdialog", "--title", "Save As", "--attach", "12", "--getsavefilename", "/d/*.png",
                         "*.png|PNG files (*.png)\n*|All Files(*.*)"}));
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

    Tool("kdialog", "echo \"/picked by kdialog/$4\"\n");  // behind the title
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
                       "if [ \"$2\" = --question ]; then read reply < '" +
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

namespace {

// While the dialog is open its owner is called again and again (to keep its window painted), and
// ending it from there ends the dialog process at once.
TEST_F(FileDialogToolTest, TheOwnerKeepsRunningWhileTheDialogIsOpenAndCanEndIt) {
    const std::string fifo = (folder / "answer").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Waits for a line in the fifo and gives it as the chosen path (shell built-ins only).
    Tool("zenity", "exec 3<> '" + fifo + "'\nread line <&3\necho \"$line\"\n");

    int calls = 0;
    pimlib::SDialogOwner owner;
    owner.whileOpen = [&](pid_t) {
        if (++calls == 3) std::ofstream(fifo) << "/chosen\n";
        return true;
    };
    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Open, "txt", owner), "/chosen");
    EXPECT_GE(calls, 3);

    calls = 0;
    owner.whileOpen = [&](pid_t) { return ++calls < 3; };
    EXPECT_EQ(pimlib::ShowFileDialog(EFileDialog::Open, "txt", owner), "");
    EXPECT_EQ(calls, 3);
}

}  // namespace
