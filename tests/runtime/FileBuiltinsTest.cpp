// The file built-ins on the recording platform: SaveFile through the save dialog (cancelled,
// not a text, written, and failures that must give 0 and keep the old file), OpenFile and
// DownloadFile.
#include "lib/WholeFile.h"
#include "tests/runtime/BasicProgram.h"
#include "tests/runtime/FileSizeLimit.h"
#include "tests/runtime/RuntimeRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace pimlib {
namespace {

class FileBuiltinsTest : public testing::Test {
protected:
    // Each test gets a folder named by process id and test name, so two test processes or two
    // tests never share files; remove_all first clears anything an earlier run with the same id
    // left behind.
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("brambly-files-" + std::to_string(getpid()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // An empty dialog answer stands for a cancelled dialog. Load and Run use EXPECT rather than
    // ASSERT so the helper can still return the run; a failure names the source.
    std::unique_ptr<SRuntimeRun> Run(const std::string& source, const std::string& saveAnswer,
                                     const std::string& openAnswer = "") {
        auto run = std::make_unique<SRuntimeRun>();
        run->platform->saveDialogAnswer = saveAnswer;
        run->platform->openDialogAnswer = openAnswer;
        // The explicit length 7 keeps the NUL and the 0x01 byte; without it the string would stop
        // at the NUL and hold only "bytes".
        run->platform->downloads["http://example.test/a"] = std::string("bytes\0\x01", 7);
        EXPECT_TRUE(run->Load(CompileBasic(source)));
        EXPECT_TRUE(run->machine->Run()) << source;
        return run;
    }

    std::string Path(const std::string& name) { return (folder / name).string(); }

    std::string Content(const std::string& path) {
        // Starting from "(none)" lets the tables tell a file that was never written from one
        // written empty, as the case with "" expects.
        std::string content = "(none)";
        lib::ReadWholeFile(path, content);
        return content;
    }

    std::filesystem::path folder;
};

TEST_F(FileBuiltinsTest, SaveFileAsksFirstAndWritesOnlyTexts) {
    struct Case {
        std::string content;  // BASIC expression
        bool cancelled;
        std::string result;
        std::string file;  // what the chosen file then holds
    };
    // The first case checks that CR LF bytes reach the file unchanged. 42 and NULL are not texts,
    // so the result is 0 and no file appears, though the dialog is still asked.
    const Case cases[] = {
        {"\"line 1\" & Chr(13) & Chr(10) & \"line 2\"", false, "1", "line 1\r\nline 2"},
        {"\"\"", false, "1", ""},
        {"\"kept\"", true, "0", "(none)"},
        {"42", false, "0", "(none)"},  // the dialog is shown, nothing is written
        {"NULL", false, "0", "(none)"},
    };
    for (const Case& c : cases) {
        const std::string path = Path("saved.txt");
        // Removing the file each round keeps one case's output from showing through in the next.
        std::filesystem::remove(path);
        auto run = Run("$r = SaveFile(" + c.content + ", \"txt\")", c.cancelled ? "" : path);
        EXPECT_EQ(Describe(run->Global("$r")), c.result) << c.content;
        EXPECT_EQ(Content(path), c.file) << c.content;
        // Every case, cancelled or refused, asks the dialog exactly once, with the extension
        // passed to SaveFile.
        EXPECT_EQ(run->platform->CallsOf("SaveFileDialog"), std::vector<std::string>{"SaveFileDialog txt"});
    }
}

TEST_F(FileBuiltinsTest, SaveFileToAnUnwritablePlaceGivesZero) {
    // "plain" is a file, so "plain/inside.txt" has a file where a folder must be. "missing" has no
    // folder at all, "a folder" is a directory, and writes to /dev/full fail with ENOSPC.
    ASSERT_TRUE(lib::WriteWholeFile(Path("plain"), "a file, not a folder"));
    std::filesystem::create_directories(folder / "a folder");
    for (const std::string& path :
         {Path("plain/inside.txt"), Path("missing/x.txt"), Path("a folder"), std::string("/dev/full")}) {
        auto run = Run("$r = SaveFile(\"text\", \"txt\")", path);
        EXPECT_EQ(Describe(run->Global("$r")), "0") << path;
    }
    EXPECT_EQ(Content(Path("plain")), "a file, not a folder");
}

TEST_F(FileBuiltinsTest, SaveFileToAFullDiskGivesZeroAndKeepsTheOldFile) {
    const std::string path = Path("score.txt");
    ASSERT_TRUE(lib::WriteWholeFile(path, "old content"));
    // The run is built by hand so that the size limit covers only the program's run, not the
    // loading.
    auto run = std::make_unique<SRuntimeRun>();
    run->platform->saveDialogAnswer = path;
    // s starts at 10 bytes and doubles ten times: 10 * 2^10 = 10240 bytes, well over the 1000-byte
    // limit.
    ASSERT_TRUE(
        run->Load(CompileBasic("s = \"0123456789\"\nFOR i = 1 TO 10\ns = s & s\nNEXT\n"
                               "$r = SaveFile(s, \"txt\")")));
    {
        // In its own scope the limit and the ignored SIGXFSZ end before the checks read files and
        // TearDown removes them.
        const CFileSizeLimit fullDisk(1000);
        ASSERT_TRUE(run->machine->Run());
    }
    EXPECT_EQ(Describe(run->Global("$r")), "0");
    EXPECT_EQ(Content(path), "old content");
    // Nothing else is left in the folder: the partly written copy is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(FileBuiltinsTest, OpenFileReadsTheChosenFileWhole) {
    ASSERT_TRUE(lib::WriteWholeFile(Path("in.dat"), std::string("a\0b\r\n", 5)));
    struct Case {
        std::string answer;
        std::string result;
    };
    // Describe puts a text in quotes, so the first result is 7 bytes: quote, a, NUL, b, CR, LF,
    // quote. A cancel, a missing file and a folder all give the empty text.
    const Case cases[] = {
        {Path("in.dat"), std::string("\"a\0b\r\n\"", 7)},
        {"", "\"\""},  // cancelled
        {Path("missing.dat"), "\"\""},
        {folder.string(), "\"\""},  // a folder
    };
    for (const Case& c : cases) {
        auto run = Run("$r = OpenFile(\"dat\")", "", c.answer);
        EXPECT_EQ(Describe(run->Global("$r")), c.result) << c.answer;
        EXPECT_EQ(run->platform->CallsOf("OpenFileDialog"), std::vector<std::string>{"OpenFileDialog dat"});
    }
}

TEST_F(FileBuiltinsTest, DownloadFileGivesTheBytesOrAnEmptyText) {
    // No download is registered for ".../b", so that call gives the empty text; $a is the 7 bytes
    // inside quotes, 9 in all.
    auto run = Run("$a = DownloadFile(\"http://example.test/a\")\n$b = DownloadFile(\"http://example.test/b\")", "");
    EXPECT_EQ(Describe(run->Global("$a")), std::string("\"bytes\0\x01\"", 9));
    EXPECT_EQ(Describe(run->Global("$b")), "\"\"");
}

}  // namespace
}  // namespace pimlib
