// The user's folders: documents from user-dirs.dirs, and the application-data folder created
// on first use under the configuration folder.
#include "lib/UserFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// HOME and XDG_CONFIG_HOME are changed for the whole process; the home folder's name includes the
// process id.
TEST(UserFoldersTest, DocumentsAndAppData) {
    const fs::path home = fs::temp_directory_path() / ("userfolders-" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    // Without XDG_CONFIG_HOME, the configuration folder is HOME/.config.
    unsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(lib::HomeFolder(), home.string());
    EXPECT_EQ(lib::DocumentsFolder(), (home / "Documents").string());
    const std::string appData = lib::AppDataFolder("Brambly");
    EXPECT_EQ(appData, (home / ".config" / "Brambly").string());
    EXPECT_TRUE(fs::is_directory(appData));
    // A second call finds the folder already there and returns the same path.
    EXPECT_EQ(lib::AppDataFolder("Brambly"), appData);

    // user-dirs.dirs is read from the configuration folder; $HOME is expanded, and the comment and
    // other keys are skipped.
    std::ofstream(home / ".config" / "user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                                                       << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    EXPECT_EQ(lib::DocumentsFolder(), (home / "Dokumente").string());

    setenv("XDG_CONFIG_HOME", (home / "cfg").c_str(), 1);
    EXPECT_EQ(lib::AppDataFolder("Brambly"), (home / "cfg" / "Brambly").string());
    EXPECT_TRUE(fs::is_directory(home / "cfg" / "Brambly"));
    EXPECT_EQ(lib::DocumentsFolder(), (home / "Documents").string());  // no user-dirs.dirs there
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);                      // ignored: not absolute
    // A relative XDG_CONFIG_HOME is ignored, so HOME/.config is used again.
    EXPECT_EQ(lib::AppDataFolder("Brambly"), appData);
    fs::remove_all(home);
}
