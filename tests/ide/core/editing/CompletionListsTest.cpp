// The function-name and data-file lists of the editor.
#include "ide/core/editing/CompletionLists.h"

#include "lib/CodePages.h"
#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(CompletionList, NamesBeginningWithTheWordInAnyCaseEachFollowedByALineFeed) {
    // The names are listed in the order the map holds them, here upper case before lower.
    const ide::CallTipMap tips = {{"DrawCircle", ""}, {"DrawLine", ""}, {"Move", ""}, {"drawing", ""}, {"Dr", ""}};
    struct Case {
        const char* word;
        const char* list;
    };
    // A name is listed when it begins with the word in any letter case. "Dr" is shorter than "dra"
    // and does not match, and "drawlines" is longer than every name. Each listed name ends with a
    // line feed, the last one too.
    const Case cases[] = {
        {"dra", "DrawCircle\nDrawLine\ndrawing\n"},
        {"DRAWL", "DrawLine\n"},
        {"mov", "Move\n"},
        {"xyz", ""},
        {"drawlines", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ide::CompletionList(tips, c.word), c.list) << c.word;
}

TEST(CompletionList, OfferedForEveryWordButTheNameAFunctionLineDefines) {
    struct Case {
        const char* textBefore;
        bool offered;
    };
    // Names are held back only when the text before the word is the keyword function, in any case
    // and after any indentation, followed by whitespace. "functions = " and "end function " still
    // get the list.
    const Case cases[] = {
        {"", true},
        {"x = ", true},
        {"\tFUNCTION ", false},
        {"function ", false},
        {"Function\t", false},
        {"functions = ", true},
        {"end function ", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ide::OffersNamesAfter(c.textBefore), c.offered) << c.textBefore;
}

// A word that is a whole name already: a known function in any case, or a name the program's code
// uses elsewhere; the typed word itself, strings, comments and longer words do not count.
TEST(CompletionList, WholeNameIsAKnownFunctionOrANameTheCodeUsesElsewhere) {
    const ide::CallTipMap tips = {{"Floor", ""}, {"Max", ""}, {"MoveShip", ""}};
    struct Case {
        const char* text;  // the word typed is marked by | on both sides
        bool whole;
    };
    // An underscore belongs to the name, so "x_score" is not "score". A use on a later line counts
    // just as much as one on an earlier line.
    const Case cases[] = {
        {"y = |floor|", true},
        {"y = |MAX|", true},
        {"|moveship|", true},
        {"y = |flo|", false},
        {"score = 1\r\ny = |score|", true},
        {"y = |Score|\r\nSCORE = 1", true},
        {"function Go(speed)\r\n\tx = |speed|", true},
        {"x = a[|idx|]\r\nfor idx = 1 to 3", true},
        {"y = |score|", false},
        {"scores = 1\r\ny = |score|", false},
        {"x_score = 1\r\ny = |score|", false},
        {"print(\"score\")\r\ny = |score|", false},
        {"x = 1 ' score\r\ny = |score|", false},
        {"print(\"a\", score)\r\ny = |score|", true},
        // A REM line is a comment; a word that only begins like REM is not.
        {"rem score the goal\r\ny = |score|", false},
        {"\tREM score\r\ny = |score|", false},
        {"remaining = score\r\ny = |score|", true},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // After the first marker is erased, the second marker's index is the word's end. For "y =
        // |floor|", start is 4 and end is 9, which covers "floor".
        const std::size_t start = text.find('|');
        text.erase(start, 1);
        const std::size_t end = text.find('|');
        text.erase(end, 1);
        EXPECT_EQ(ide::IsWholeName(tips, text, start, end), c.whole) << c.text;
    }
}

TEST(CompletionList, ShownWithoutOneTrailingSeparator) {
    struct Case {
        const char* list;
        const char* shown;
    };
    // Exactly one trailing line feed is dropped, so "a\n\n" keeps one. A list without a trailing
    // line feed is shown unchanged.
    const Case cases[] = {{"", ""}, {"a\n", "a"}, {"a\nb\n", "a\nb"}, {"a\nb", "a\nb"}, {"a\n\n", "a\n"}};
    for (const Case& c : cases) EXPECT_EQ(ide::ListTextToShow(c.list), c.shown) << c.list;
}

TEST(AssetList, DataFilesBesideTheSavedProgramSortedByNameInAnyCase) {
    TempFolder folder;
    for (const char* name : {"zebra.PNG", "music.mp3", "notes.txt", "photo.Jpg", "game.bas", "archive.zip",
                             "photo.jpeg", "noextension", "a.png.bak", "Beta.png", "a.png", "B.JPG", "A.png"}) {
        ASSERT_TRUE(lib::WriteWholeFile(folder / name, "x"));
    }
    ASSERT_TRUE(std::filesystem::create_directory(folder / "folder.png"));
    // Only png, mp3, txt and jpg files are kept, with the extension in any case. The .bas, .zip,
    // .jpeg, extensionless and .bak files are left out, and so is a folder whose name ends in
    // .png. Sorting ignores case, and among names that differ only in case the upper-case one
    // comes first. Unlike CompletionList, the list has no trailing line feed.
    EXPECT_EQ(ide::AssetList(folder / "game.bas"),
              "A.png\na.png\nB.JPG\nBeta.png\nmusic.mp3\nnotes.txt\nphoto.Jpg\nzebra.PNG");
}

TEST(AssetList, NothingForAnUntitledDocumentOrAnEmptyFolder) {
    TempFolder folder;
    // An empty path, a bare name with no folder, an empty folder and a missing folder all give an
    // empty list.
    EXPECT_EQ(ide::AssetList(""), "");
    EXPECT_EQ(ide::AssetList("game.bas"), "");
    EXPECT_EQ(ide::AssetList(folder / "game.bas"), "");
    EXPECT_EQ(ide::AssetList(folder / "missing/game.bas"), "");
}

TEST(AssetList, NamesAreUtf8ForTheEditorAndPathsCodePageText) {
    // The code page is a global setting, and every conversion below depends on it.
    ASSERT_TRUE(lib::SetCodePage(1252));
    TempFolder folder;
    // The OS name is UTF-8; inside the system the name is code-page text.
    ASSERT_TRUE(lib::WriteWholeFile(folder / "caf\xE9.png", "x"));
    ASSERT_TRUE(std::filesystem::exists(folder.path + "/caf\xC3\xA9.png"));
    EXPECT_EQ(ide::AssetList(folder / "game.bas"), "caf\xC3\xA9.png");
    // AssetItemPath turns the UTF-8 list item back into a code-page path in the program's folder.
    EXPECT_EQ(ide::AssetItemPath(folder / "game.bas", "caf\xC3\xA9.png"), folder / "caf\xE9.png");
}

}  // namespace
