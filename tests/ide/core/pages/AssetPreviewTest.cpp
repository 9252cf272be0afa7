// The preview page of a data file.
#include "ide/core/pages/AssetPreview.h"

#include "ide/core/pages/PaneLinks.h"

#include "compiler/Compiler.h"
#include "lib/PictureLimits.h"
#include "lib/WholeFile.h"
#include "tests/lib/TempFolder.h"

#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every channel of every pixel is 200. The row stride is width * 3 because each RGB pixel is three
// bytes with no padding. The buffer size is multiplied in std::size_t, not int.
void WritePng(const std::string& path, int width, int height) {
    const std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3, 200);
    ASSERT_TRUE(stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3));
}

// The heading every preview begins with: the name in an h3 and the full path as folder/name. A
// file that gets nothing more previews as exactly this text.
std::string Heading(const std::string& folder, const std::string& name) {
    return "<h3>" + name + "</h3>\n<pre><strong>Full Path:</strong> " + folder + "/" + name + "</pre>\n";
}

TEST(AssetPreview, ImageShowsItsSizeAndPicture) {
    TempFolder folder;
    WritePng(folder / "ball.png", 64, 48);
    EXPECT_EQ(ide::AssetPreviewHtml(folder / "ball.png"),
              Heading(folder.path, "ball.png") +
                  "<pre><strong>Size in pixels:</strong> 64x48</pre><br><img src=\"file://" + folder.path +
                  "/ball.png\" style=max-width:100%>\n");
}

TEST(AssetPreview, UnreadableOrUndecodableImagesAndOtherFilesShowNameAndPathOnly) {
    TempFolder folder;
    // A real PNG under a .jpeg name is not measured. broken.jpg fails to decode and empty.PNG,
    // with a recognised upper-case extension, has no bytes. notes.txt is no picture and
    // missing.png does not exist.
    WritePng(folder / "real.jpeg", 8, 8);  // only PNG and JPG are measured
    ASSERT_TRUE(lib::WriteWholeFile(folder / "broken.jpg", "not an image"));
    ASSERT_TRUE(lib::WriteWholeFile(folder / "empty.PNG", ""));
    ASSERT_TRUE(lib::WriteWholeFile(folder / "notes.txt", "hello"));
    for (const char* name : {"real.jpeg", "broken.jpg", "empty.PNG", "notes.txt", "missing.png"})
        EXPECT_EQ(ide::AssetPreviewHtml(folder / name), Heading(folder.path, name)) << name;
}

TEST(AssetPreview, SoundGetsAPlayLinkToItsPath) {
    TempFolder folder;
    const std::string path = folder / "jump.MP3";
    // The bytes are never decoded; the .MP3 extension, in any case, is enough for a play link.
    ASSERT_TRUE(lib::WriteWholeFile(path, "ID3"));
    EXPECT_EQ(ide::AssetPreviewHtml(path),
              Heading(folder.path, "jump.MP3") + "<a href=\"play:" + path + "\">Play</a>\n");
}

// A picture is decoded only when the runtime would decode it: no larger a file than the compiler
// embeds, and no more pixels than the runtime's limits, judged by its header. Only regular files
// are previewed at all; a pipe is not opened (an alarm ends the test should it wait on one).
TEST(AssetPreview, OnlyRegularFilesAndPicturesWithinTheRuntimesLimits) {
    TempFolder folder;
    // Exactly at the side limit the picture is still measured; one pixel wider it gets only the
    // heading.
    WritePng(folder / "edge.png", lib::kMaxPictureSide, 1);
    WritePng(folder / "wide.png", lib::kMaxPictureSide + 1, 1);
    // A sparse file larger than the compiler embeds, starting with a picture's bytes.
    WritePng(folder / "big.png", 2, 2);
    // Extending the file to one byte over the compiler's limit keeps a valid PNG header at its
    // front, so only the file size can cause the refusal.
    ASSERT_EQ(truncate((folder / "big.png").c_str(), static_cast<off_t>(basic::kMaxSourceFileSize) + 1), 0);
    // Opening a FIFO for reading blocks until a writer appears, so a preview that opened one would
    // hang.
    for (const char* name : {"pipe.png", "pipe.mp3"}) ASSERT_EQ(mkfifo((folder / name).c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.mp3");
    EXPECT_NE(ide::AssetPreviewHtml(folder / "edge.png").find("16384x1"), std::string::npos);
    // If a preview blocks on a pipe, SIGALRM ends the process after 60 seconds instead of the test
    // hanging. alarm(0) cancels the timer once all previews have returned.
    alarm(60);
    for (const char* name : {"wide.png", "big.png", "pipe.png", "pipe.mp3", "folder.mp3"})
        EXPECT_EQ(ide::AssetPreviewHtml(folder / name), Heading(folder.path, name)) << name;
    alarm(0);
}

TEST(AssetPreview, PlayLinksLeadOnlyToSounds) {
    struct Case {
        const char* href;
        ide::LinkKind kind;
        const char* target;
    };
    const Case cases[] = {
        {"play:/home/ann/jump.mp3", ide::LinkKind::Play, "/home/ann/jump.mp3"},
        {"PLAY:/a b#1.MP3", ide::LinkKind::Play, "/a b#1.MP3"},
        {"play:/home/ann/game.bas", ide::LinkKind::Refused, ""},
        {"play:", ide::LinkKind::Refused, ""},
    };
    for (const Case& c : cases) {
        // The scheme is matched in any case. The target keeps spaces and '#' as written. A
        // non-sound extension or an empty path is refused with an empty target.
        const ide::SPaneLink link = ide::ClassifyPaneLink(c.href, "/help", "/help");
        EXPECT_EQ(link.kind, c.kind) << c.href;
        EXPECT_EQ(link.target, c.target) << c.href;
    }
}

// In the heading and the play link, <, >, & and " become HTML entities while # and % stay. In the
// img source the same six characters are percent-encoded instead.
TEST(AssetPreview, MarkupCharactersInNamesStayText) {
    TempFolder folder;
    const std::string name = "<b>&\"#1%.png";
    WritePng(folder / name, 2, 3);
    const std::string html = ide::AssetPreviewHtml(folder / name);
    const std::string escapedName = "&lt;b&gt;&amp;&quot;#1%.png";
    EXPECT_EQ(html, Heading(folder.path, escapedName) + "<pre><strong>Size in pixels:</strong> 2x3</pre><br>" +
                        "<img src=\"file://" + folder.path + "/%3Cb%3E%26%22%231%25.png\" style=max-width:100%>\n");
    const std::string sound = folder / "<i>.mp3";
    ASSERT_TRUE(lib::WriteWholeFile(sound, "ID3"));
    EXPECT_EQ(ide::AssetPreviewHtml(sound),
              Heading(folder.path, "&lt;i&gt;.mp3") + "<a href=\"play:" + folder.path + "/&lt;i&gt;.mp3\">Play</a>\n");
}

}  // namespace
