// The preview of a data file a program uses.
#include "ide/core/AssetPreview.h"

#include "lib/WholeFile.h"

#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace {

// Each test gets its own folder, named with the process id, under the system temporary folder.
// SetUp creates it and TearDown removes it with everything in it.
class AssetPreview : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("asset-preview-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(AssetPreview, ShowsSizeAndPictureOfAPngAndEscapesThePath) {
    // The file name holds all four characters the page must escape, so both the title and the
    // image source show whether the path was escaped.
    const std::string path = (folder / "a<b>&\"c\".png").string();
    // The image is 640 × 480 × 3 = 921600 grey bytes. Each row is 640 × 3 = 1920 bytes, matching
    // the stride passed to stbi_write_png.
    const std::vector<unsigned char> pixels(640 * 480 * 3, 0x80);
    ASSERT_TRUE(stbi_write_png(path.c_str(), 640, 480, 3, pixels.data(), 640 * 3));
    const std::string html = ide::AssetPreviewPage(path);
    EXPECT_NE(html.find("<h3>a&lt;b&gt;&amp;&quot;c&quot;.png</h3>"), std::string::npos) << html;
    EXPECT_NE(html.find("<strong>Size in pixels:</strong> 640x480</pre>"), std::string::npos) << html;
    EXPECT_NE(html.find("<img src=\"" + folder.string() + "/a&lt;b&gt;&amp;&quot;c&quot;.png\""), std::string::npos);
    // The raw name must appear nowhere in the page.
    EXPECT_EQ(html.find("a<b>"), std::string::npos);
}

TEST_F(AssetPreview, OthersShowTitleAndPathOnly) {
    // A PNG that cannot be decoded, a JPEG and a text file all get the same page: title and full
    // path only, with no size or picture.
    for (const char* name : {"broken.png", "photo.jpeg", "notes.txt"}) {
        const std::string path = (folder / name).string();
        ASSERT_TRUE(lib::WriteWholeFile(path, "not a picture"));
        const std::string html = ide::AssetPreviewPage(path);
        EXPECT_EQ(html, std::string("<h3>") + name + "</h3>\n<pre><strong>Full Path:</strong> " + path + "</pre>\n");
    }
}

}  // namespace
