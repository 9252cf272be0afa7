// Path texts split and joined, folder listings, the search for a file named in a
// program (file-system trouble means "not found"), and the private temporary folder.
#include "lib/Paths.h"
#include "tests/lib/OtherUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct SPathCase {
    std::string path;
    std::string extension;
    std::string fileName;
    std::string baseName;
    std::string folder;
};

TEST(PathsTest, PathParts) {
    const SPathCase cases[] = {
        {"C:\\a\\prog.bas", "bas", "prog.bas", "prog", "C:\\a"},
        {"\"C:\\a\\prog.bas\"", "bas", "prog.bas", "prog", "C:\\a"},
        {"C:\\a.b\\file", "b\\file", "file", "file", "C:\\a.b"},
        {"/home/kid/games/pong.bas", "bas", "pong.bas", "pong", "/home/kid/games"},
        {"C:/x/y.bas", "bas", "y.bas", "y", "C:/x"},
        {"y.bas", "bas", "y.bas", "y", ""},
        {"archive.tar.gz", "gz", "archive.tar.gz", "archive.tar", ""},
        {".hidden", "hidden", ".hidden", "", ""},
        {"noext", "", "noext", "noext", ""},
        {"", "", "", "", ""},
        {"\"", "", "\"", "\"", ""},
        {"\"\"", "", "", "", ""},
        {"dir/", "", "", "", "dir"},
    };
    for (const SPathCase& c : cases) {
        EXPECT_EQ(lib::GetFileExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(lib::GetFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(lib::GetFileBaseName(c.path), c.baseName) << c.path;
        EXPECT_EQ(lib::GetFolder(c.path), c.folder) << c.path;
    }
}

TEST(PathsTest, ChangeExtensionJoinsWithSlash) {
    EXPECT_EQ(lib::ChangeExtension("/x/y.bas", "exe"), "/x/y.exe");
    EXPECT_EQ(lib::ChangeExtension("C:\\x\\y.bas", "exe"), "C:\\x/y.exe");
    EXPECT_EQ(lib::ChangeExtension("y.bas", "exe"), "y.exe");
    EXPECT_EQ(lib::ChangeExtension("\"/x/noext\"", "vmexe"), "/x/noext.vmexe");
}

TEST(PathsTest, StripTrailingSeparators) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\dir\\\\", "C:\\dir"}, {"C:\\", "C:"},   {"\\", "\\"}, {"/", "/"}, {"//", "//"}, {"", ""},
        {"/a/b/", "/a/b"},          {"/a/b", "/a/b"},
    };
    for (const auto& [path, stripped] : cases) EXPECT_EQ(lib::StripTrailingSeparators(path), stripped) << path;
}

// A fresh folder under the test's temporary directory, removed afterwards.
class PathsFolderTest : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_root = fs::temp_directory_path() / ("brambly-paths-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string Root() const { return m_root.string(); }
    void MakeFile(const std::string& relative) const {
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative) << "x";
    }

    fs::path m_root;
};

TEST_F(PathsFolderTest, ListFolderFilesGivesFilesOnlySorted) {
    MakeFile("b.png");
    MakeFile("a.bas");
    MakeFile(".hidden");
    MakeFile("sub/inner.txt");
    fs::create_directory_symlink(m_root / "sub", m_root / "linkToSub");
    fs::create_symlink(m_root / "a.bas", m_root / "linkToFile");
    const std::deque<std::string> expected = {".hidden", "a.bas", "b.png", "linkToFile"};
    EXPECT_EQ(lib::ListFolderFiles(Root()), expected);
    EXPECT_EQ(lib::ListFolderFiles(Root() + "//"), expected);
    EXPECT_TRUE(lib::ListFolderFiles(Root() + "/missing").empty());
    EXPECT_TRUE(lib::ListFolderFiles(Root() + "/a.bas").empty());
}

TEST_F(PathsFolderTest, FindFileInPrefersTheFileBesideTheSource) {
    MakeFile("src/util.bas");
    MakeFile("elsewhere/util.bas");
    const std::string besideName = Root() + "/src/util.bas";
    EXPECT_EQ(lib::FindFileIn("util.bas", Root() + "/src"), besideName);
    // Not beside the source: the name as it stands.
    const std::string absolute = Root() + "/elsewhere/util.bas";
    EXPECT_EQ(lib::FindFileIn(absolute, Root() + "/nothing"), absolute);
    EXPECT_EQ(lib::FindFileIn("missing.bas", Root() + "/src"), "");
    // A source in the root folder has the empty folder: an absolute name keeps one leading slash.
    EXPECT_EQ(lib::FindFileIn(absolute, ""), absolute);
}

TEST_F(PathsFolderTest, FindFileInAcceptsBackslashesFromProgramText) {
    MakeFile("games/lib/shapes.bas");
    EXPECT_EQ(lib::FindFileIn("lib\\shapes.bas", Root() + "/games"), Root() + "/games/lib/shapes.bas");
}

// What stands beside the source but is no regular file is named (not opened), so that the reader
// can say why it refuses it.
TEST_F(PathsFolderTest, FindFileInNamesWhatIsNoRegularFile) {
    fs::create_directories(m_root / "src" / "folder.bas");
    ASSERT_EQ(mkfifo((m_root / "src" / "pipe.bas").c_str(), 0600), 0);
    EXPECT_EQ(lib::FindFileIn("folder.bas", Root() + "/src"), Root() + "/src/folder.bas");
    EXPECT_EQ(lib::FindFileIn("pipe.bas", Root() + "/src"), Root() + "/src/pipe.bas");
}

TEST_F(PathsFolderTest, FileSystemTroubleMeansNotFound) {
    MakeFile("src/a.bas");
    EXPECT_EQ(lib::FindFileIn(std::string(5000, 'n') + ".bas", Root() + "/src"), "");
    EXPECT_EQ(lib::FindFileIn("a.bas/x.bas", Root() + "/src"), "");  // a file used as a folder
    EXPECT_EQ(lib::FindFileIn("", Root() + "/src"), "");
}

// Sets or unsets an environment variable for one test and restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// TEMP, else TMPDIR, else /tmp holds this user's private folder; the shared folder itself is
// never what is given.
TEST(GetTempFolderTest, PrivateFolderInsideTempOrTmpdir) {
    const std::string shared = fs::temp_directory_path() / ("brambly-paths-" + std::to_string(getpid()));
    fs::remove_all(shared);
    fs::create_directories(shared + "/temp");
    fs::create_directories(shared + "/tmpdir");
    const std::string own = "/brambly-" + std::to_string(getuid());
    {
        ScopedEnvironment temp("TEMP", (shared + "/temp/").c_str());
        ScopedEnvironment tmpdir("TMPDIR", (shared + "/tmpdir").c_str());
        EXPECT_EQ(lib::GetTempFolder().path, shared + "/temp" + own);
    }
    {
        ScopedEnvironment temp("TEMP", "");
        ScopedEnvironment tmpdir("TMPDIR", (shared + "/tmpdir").c_str());
        EXPECT_EQ(lib::GetTempFolder().path, shared + "/tmpdir" + own);
    }
    {
        // No folder can be used: each one tried is named with the reason.
        fs::create_directories(shared + "/runtime");
        fs::create_directory_symlink(shared + "/tmpdir", shared + "/runtime/brambly");
        std::ofstream(shared + "/cache") << "a file";
        ScopedEnvironment temp("TEMP", (shared + "/missing").c_str());
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", (shared + "/runtime").c_str());
        ScopedEnvironment cache("XDG_CACHE_HOME", (shared + "/cache").c_str());
        const lib::STempFolder none = lib::GetTempFolder();
        EXPECT_EQ(none.path, "");
        EXPECT_EQ(none.refusal, shared + "/missing" + own + " cannot be made (No such file or directory); " + shared +
                                    "/runtime/brambly is a link; " + shared +
                                    "/cache/Brambly/temp cannot be made (Not a directory)");
    }
    for (const char* folder : {"/temp", "/tmpdir"}) {
        struct stat info {};
        ASSERT_EQ(lstat((shared + folder + own).c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    fs::remove_all(shared);
}

TEST(GetTempFolderTest, PrivateFolderWhenNoEnvironment) {
    ScopedEnvironment temp("TEMP", nullptr);
    ScopedEnvironment tmpdir("TMPDIR", "");
    const std::string folder = lib::GetTempFolder().path;
    EXPECT_EQ(folder, "/tmp/brambly-" + std::to_string(getuid()));
    struct stat info {};
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());
}

// Runs GetTempFolder as another user in a child process; true when it refused the private
// folder in /tmp for the reason given, and used another.
bool RefusedForUser(uid_t uid, const std::string& folder, const std::string& reason) {
    return testuser::CheckAsUser(uid, [&] {
        unsetenv("TEMP");
        unsetenv("TMPDIR");
        unsetenv("XDG_RUNTIME_DIR");
        setenv("XDG_CACHE_HOME", "/nonexistent", 1);  // no fallback is made anywhere
        const lib::STempFolder found = lib::GetTempFolder();
        return found.path != folder && found.refusal.rfind(folder + " " + reason, 0) == 0;
    });
}

// Another user's folder, or a link, under the private name is never used.
TEST(GetTempFolderTest, RefusesLinksAndForeignFolders) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    using testuser::kOtherUser;
    const std::string privateName = "/tmp/brambly-" + std::to_string(kOtherUser);
    fs::remove_all(privateName);

    fs::create_directory(privateName);  // owned by root, not by the other user
    EXPECT_TRUE(RefusedForUser(kOtherUser, privateName, "belongs to another user"));
    fs::remove_all(privateName);

    fs::create_directory_symlink("/tmp", privateName);
    ASSERT_EQ(lchown(privateName.c_str(), kOtherUser, kOtherUser), 0);
    EXPECT_TRUE(RefusedForUser(kOtherUser, privateName, "is a link"));
    fs::remove(privateName);

    // Made fresh, it is accepted.
    EXPECT_TRUE(testuser::CheckAsUser(kOtherUser, [&] {
        unsetenv("TEMP");
        unsetenv("TMPDIR");
        return lib::GetTempFolder().path == privateName;
    }));
    fs::remove_all(privateName);
}

// The shared temporary folder's private name taken by someone else (another user's folder open
// to all, a file, a link) or a temporary folder that is missing or unwritable never stops the
// IDE: the user's runtime folder is used, else a folder in the user's cache folder, neither of
// which another user can make first.
TEST(GetTempFolderTest, FallsBackToFoldersNoOtherUserCanMakeFirst) {
    if (getuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    using testuser::kOtherUser;
    const fs::path root = fs::temp_directory_path() / ("brambly-paths-fallback-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "shared");
    fs::create_directories(root / "elsewhere");
    fs::create_directory(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    const fs::path taken = root / "shared" / ("brambly-" + std::to_string(getuid()));
    enum class Taken { OpenForeignFolder, File, Link, MissingTemp };
    ScopedEnvironment tmpdir("TMPDIR", nullptr);
    for (const Taken how : {Taken::OpenForeignFolder, Taken::File, Taken::Link, Taken::MissingTemp}) {
        fs::remove_all(taken);
        fs::remove_all(root / "run" / "brambly");
        fs::remove_all(root / "cache");
        std::string temp = (root / "shared").string();
        if (how == Taken::OpenForeignFolder) {
            fs::create_directory(taken);
            fs::permissions(taken, fs::perms::all);
            ASSERT_EQ(chown(taken.c_str(), kOtherUser, kOtherUser), 0);
        }
        if (how == Taken::File) std::ofstream(taken) << "x";
        if (how == Taken::Link) fs::create_directory_symlink(root / "elsewhere", taken);
        if (how == Taken::MissingTemp) temp = (root / "missing").string();
        ScopedEnvironment tempVariable("TEMP", temp.c_str());
        ScopedEnvironment cache("XDG_CACHE_HOME", (root / "cache").c_str());
        {
            ScopedEnvironment runtime("XDG_RUNTIME_DIR", (root / "run").c_str());
            EXPECT_EQ(lib::GetTempFolder().path, (root / "run" / "brambly").string()) << static_cast<int>(how);
        }
        {
            ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
            const fs::path inCache = root / "cache" / "Brambly" / "temp";
            EXPECT_EQ(lib::GetTempFolder().path, inCache.string()) << static_cast<int>(how);
            struct stat info {};
            ASSERT_EQ(lstat(inCache.c_str(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        }
        EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    }

    // A temporary folder the user cannot write in.
    fs::create_directories(root / "nobody-cache");
    ASSERT_EQ(chown((root / "nobody-cache").c_str(), kOtherUser, kOtherUser), 0);
    ScopedEnvironment temp("TEMP", (root / "shared").c_str());
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnvironment cache("XDG_CACHE_HOME", (root / "nobody-cache").c_str());
    const std::string expected = (root / "nobody-cache" / "Brambly" / "temp").string();
    EXPECT_TRUE(testuser::CheckAsUser(kOtherUser, [&] { return lib::GetTempFolder().path == expected; }));
    fs::remove_all(root);
}

}  // namespace
