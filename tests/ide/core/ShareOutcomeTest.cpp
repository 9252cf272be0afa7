// The links a successful share shows and how the id is written into them.
#include "ide/core/ShareOutcome.h"

#include "ide/core/ShareQrCode.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ShareOutcome, LinksShowTheEscapedWebLinkAndTheAppLinksQrCode) {
    // WebLink and the page build on this server address from the environment. It is unset at the
    // end so later tests do not see it.
    setenv("BRAMBLY_SHARE_SERVER", "https://share.example.org:8443/base", 1);
    // The id holds characters that need escaping both in a URL and in markup.
    const std::string id = "a<b>&\"c\" d/e?f#";
    EXPECT_EQ(ide::AppLink(id), "brambly://" + id);
    // AppLink uses the id as it stands. WebLink percent-encodes each reserved character: '<'
    // becomes %3C, ' ' becomes %20, '#' becomes %23.
    EXPECT_EQ(ide::WebLink(id), "https://share.example.org:8443/base?art=program&id=a%3Cb%3E%26%22c%22%20d%2Fe%3Ff%23");
    // In the page, the '&' between query parameters is written &amp;. The link is both the href
    // and the shown text.
    const std::string link = "https://share.example.org:8443/base?art=program&amp;id=a%3Cb%3E%26%22c%22%20d%2Fe%3Ff%23";
    // The QR code carries the app link, not the web link.
    EXPECT_EQ(ide::SharedProgramLinksHtml(id),
              "<table><tr><td>" + ide::QrCodeToSvg(ide::EncodeQrCode("brambly://" + id)) +
                  "</td></tr></table><font color=black><p>Scan the above QR code to run the program on your phone, "
                  "providing Brambly Runtime is installed there. Share the link below with your friends:<br>"
                  "<pre><a href=\"" +
                  link + "\">" + link + "</a></pre></font></p>");
    unsetenv("BRAMBLY_SHARE_SERVER");
}

}  // namespace
