// The first-start copy of the samples: made once into an empty documents folder, complete and
// byte for byte, never over a folder of the same name, and without leftovers when it fails.
#include "ide/core/desktop/SampleFolder.h"

#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string kShippedSamples = std::string(BRAMBLY_SOURCE_DIR) + "/samples";

// A home of its own for each test, so that the documents folder is $HOME/Documents.
class SampleFolderTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("HOME", home.path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    }

    std::string Samples() const { return home / "Documents/Brambly/Samples"; }

    // The names in the Brambly folder of the documents, so that leftovers show.
    std::vector<std::string> BramblyFolderNames() const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(home / "Documents/Brambly", error)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TempFolder home;
};

TEST_F(SampleFolderTest, FirstStartCopiesEverySampleByteForByte) {
    EXPECT_EQ(ide::UserSamplesFolder(), Samples());
    ASSERT_EQ(ide::CopySamplesOnFirstStart(kShippedSamples), ide::SampleCopy::Copied);

    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kShippedSamples)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), kShippedSamples).string();
        std::string shipped, copied;
        ASSERT_TRUE(lib::ReadWholeFile(entry.path().string(), shipped));
        ASSERT_TRUE(lib::ReadWholeFile(Samples() + "/" + relative, copied)) << relative;
        EXPECT_EQ(shipped, copied) << relative;
        ++files;
    }
    EXPECT_GT(files, 10u);
    EXPECT_TRUE(fs::is_regular_file(Samples() + "/Bounce/Bounce.bas"));
    EXPECT_EQ(BramblyFolderNames(), std::vector<std::string>{"Samples"});
}

TEST_F(SampleFolderTest, ChildsOwnSamplesFolderIsLeftAsItIs) {
    ASSERT_EQ(ide::CopySamplesOnFirstStart(kShippedSamples), ide::SampleCopy::Copied);
    const std::string hello = Samples() + "/Hello/Hello.bas";
    ASSERT_TRUE(lib::WriteWholeFile(hello, "print(\"my own hello\")\n"));
    fs::remove_all(Samples() + "/Bounce");

    EXPECT_EQ(ide::CopySamplesOnFirstStart(kShippedSamples), ide::SampleCopy::AlreadyThere);
    std::string text;
    ASSERT_TRUE(lib::ReadWholeFile(hello, text));
    EXPECT_EQ(text, "print(\"my own hello\")\n");
    EXPECT_FALSE(fs::exists(Samples() + "/Bounce"));
}

TEST_F(SampleFolderTest, AnEmptyFolderOrAFileOfThatNameCountsAsTheChilds) {
    fs::create_directories(Samples());
    EXPECT_EQ(ide::CopySamplesOnFirstStart(kShippedSamples), ide::SampleCopy::AlreadyThere);
    EXPECT_TRUE(fs::is_empty(Samples()));

    fs::remove(Samples());
    ASSERT_TRUE(lib::WriteWholeFile(Samples(), "not a folder"));
    EXPECT_EQ(ide::CopySamplesOnFirstStart(kShippedSamples), ide::SampleCopy::AlreadyThere);
    EXPECT_TRUE(fs::is_regular_file(Samples()));
}

TEST_F(SampleFolderTest, FailedCopyLeavesNoFolderBehind) {
    EXPECT_EQ(ide::CopySamplesOnFirstStart(home / "no such samples"), ide::SampleCopy::Failed);
    EXPECT_FALSE(fs::exists(Samples()));

    // Documents is a file: the Brambly folder cannot be made.
    ASSERT_TRUE(lib::WriteWholeFile(home / "Documents", "a file"));
    EXPECT_EQ(ide::CopySamplesOnFirstStart(kShippedSamples), ide::SampleCopy::Failed);

    // A copy that breaks off half way (a pipe cannot be copied) leaves neither a Samples folder
    // nor its half-made copy.
    fs::remove(home / "Documents");
    TempFolder shipped;
    ASSERT_TRUE(lib::WriteWholeFile(shipped / "A.bas", "print(1)\n"));
    ASSERT_EQ(mkfifo((shipped / "B.pipe").c_str(), 0600), 0);
    EXPECT_EQ(ide::CopySamplesOnFirstStart(shipped.path), ide::SampleCopy::Failed);
    EXPECT_FALSE(fs::exists(Samples()));
    EXPECT_TRUE(BramblyFolderNames().empty());
}

}  // namespace
