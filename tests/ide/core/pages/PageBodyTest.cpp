// Putting written HTML into a template page, and lifting inline pictures out of a page.
#include "ide/core/pages/PageBody.h"

#include <gtest/gtest.h>

namespace {

using ide::BodyWrite;

// The body tag is found in any case and with attributes. Replace swaps everything between the open
// and close tags, while Append inserts just before the close tag. A page with no body gets the
// HTML added at its end.
TEST(PageBody, ReplacesOrAppendsToTheBody) {
    const std::string page = "<html><head><title>t</title></head><BODY class=\"x\"><p>template</p></Body></html>";
    EXPECT_EQ(ide::WriteIntoBody(page, "<b>new</b>", BodyWrite::Replace),
              "<html><head><title>t</title></head><BODY class=\"x\"><b>new</b></Body></html>");
    EXPECT_EQ(ide::WriteIntoBody(page, "<b>new</b>", BodyWrite::Append),
              "<html><head><title>t</title></head><BODY class=\"x\"><p>template</p><b>new</b></Body></html>");
    EXPECT_EQ(ide::WriteIntoBody("<p>no body</p>", "<b>new</b>", BodyWrite::Replace), "<p>no body</p><b>new</b>");
}

// Every closed svg element, in any case, is replaced by an img whose source is PictureSource of
// its index in order: 0, then 1. An svg that is never closed stays in the page.
TEST(PageBody, LiftsEveryInlinePicture) {
    const ide::SInlinePictures lifted =
        ide::LiftInlineSvg("<p>a</p><svg viewBox=\"0 0 1 1\"><rect/></svg><p>b</p><SVG><circle/></SVG><svg>unclosed");
    ASSERT_EQ(lifted.svgs.size(), 2u);
    EXPECT_EQ(lifted.svgs[0], "<svg viewBox=\"0 0 1 1\"><rect/></svg>");
    EXPECT_EQ(lifted.svgs[1], "<SVG><circle/></SVG>");
    EXPECT_EQ(lifted.page, "<p>a</p><img src=\"" + ide::PictureSource(0) + "\"><p>b</p><img src=\"" +
                               ide::PictureSource(1) + "\"><svg>unclosed");
}

}  // namespace
