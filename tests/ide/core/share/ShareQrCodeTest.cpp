// The app link's QR code: exactly the MEDIUM level, and its SVG text, line by line, with one
// unit square for every dark module and none for a light one.
#include "ide/core/share/ShareQrCode.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <utility>

namespace {

using qrcodegen::QrCode;

// qrcodegen's encodeText raises the level by default whenever the data still fits the same
// version. For these 16 bytes it returns QUARTILE, so EncodeQrCode must hold MEDIUM on its own.
TEST(ShareQrCode, KeepsTheMediumLevelWhereAHigherOneWouldFit) {
    // 16 bytes need version 2 at MEDIUM, where QUARTILE would fit as well.
    const QrCode qr = ide::EncodeQrCode("brambly://abc123");
    EXPECT_EQ(qr.getErrorCorrectionLevel(), QrCode::Ecc::MEDIUM);
    EXPECT_EQ(qr.getVersion(), 2);
    EXPECT_EQ(QrCode::encodeText("brambly://abc123", QrCode::Ecc::MEDIUM).getErrorCorrectionLevel(),
              QrCode::Ecc::QUARTILE);
}

TEST(ShareQrCode, SvgHasAUnitSquareForEachDarkModule) {
    const QrCode qr = ide::EncodeQrCode("brambly://abc123");
    // The SVG is exactly four lines, each ending in a newline. The viewBox equals the symbol size,
    // 25 for version 2 (17 + 4 * 2), with no quiet border. Next come a white background, one black
    // path, and the closing tag.
    const std::string svg = ide::QrCodeToSvg(qr);
    std::istringstream lines(svg);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 25 25\" stroke=\"none\">");
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "\t<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>");
    ASSERT_TRUE(std::getline(lines, line));
    const std::string head = "\t<path d=\"M0,0h1v1h-1z M";
    const std::string tail = "\" fill=\"#000000\"/>";
    ASSERT_EQ(line.compare(0, head.size(), head), 0) << line;
    ASSERT_EQ(line.compare(line.size() - tail.size(), tail.size(), tail), 0) << line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "</svg>");
    EXPECT_EQ(svg.back(), '\n');
    EXPECT_FALSE(std::getline(lines, line));

    // The expected squares come straight from the code's modules, so the check holds for any
    // encoding.
    std::set<std::pair<int, int>> dark;
    for (int y = 0; y < qr.getSize(); ++y)
        for (int x = 0; x < qr.getSize(); ++x)
            if (qr.getModule(x, y)) dark.insert({x, y});
    std::set<std::pair<int, int>> drawn;
    // The path data sits between ` d="` and the closing quote before the fill. Its squares are
    // separated by spaces, so the stream splits them apart.
    std::istringstream squares(svg.substr(svg.find(" d=\"") + 4, svg.find("\" fill=\"#0") - svg.find(" d=\"") - 4));
    std::string square;
    std::size_t count = 0;
    while (squares >> square) {
        int x = -1, y = -1;
        char close[16] = {};
        // The %15s takes whatever follows the fixed part, so the STREQ below fails on anything but
        // a lone z.
        ASSERT_EQ(std::sscanf(square.c_str(), "M%d,%dh1v1h-1%15s", &x, &y, close), 3) << square;
        EXPECT_STREQ(close, "z");
        drawn.insert({x, y});
        ++count;
    }
    // Counting as well as comparing sets catches a square drawn twice, which the sets alone would
    // hide.
    EXPECT_EQ(count, dark.size());
    EXPECT_EQ(drawn, dark);
}

}  // namespace
