// App links: recognising the scheme and building the download address on the sharing server.
#include "runtime/platform/AppLink.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(AppLinkTest, RecognisesOnlyTheExactScheme) {
    EXPECT_TRUE(pimlib::IsAppLink("brambly://abc"));
    // The scheme is compared case-sensitively and needs both slashes; an empty id is still a link.
    EXPECT_TRUE(pimlib::IsAppLink("brambly://"));
    EXPECT_FALSE(pimlib::IsAppLink("Brambly://abc"));
    EXPECT_FALSE(pimlib::IsAppLink("brambly:/abc"));
    EXPECT_FALSE(pimlib::IsAppLink("prog.vmexe"));
}

TEST(AppLinkTest, IdLosesOneSlashAndIsEncoded) {
    // The server comes from this variable with its trailing slash, and "get.php?id=" is appended
    // directly.
    setenv("BRAMBLY_SHARE_SERVER", "http://127.0.0.1:8080/base/", 1);
    // One trailing slash is dropped and any further one is kept and encoded as %2F; unreserved
    // bytes such as dots stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"brambly://abc123", "abc123"},
        {"brambly://abc123/", "abc123"},
        {"brambly://abc123//", "abc123%2F"},
        {"brambly://", ""},
        {"brambly:///", ""},
        {"brambly://a b&c=d#e", "a%20b%26c%3Dd%23e"},
        {"brambly://../x?y", "..%2Fx%3Fy"},
        {"brambly://\xE9-_.~", "%E9-_.~"},
    };
    for (const auto& [link, id] : cases)
        EXPECT_EQ(pimlib::AppLinkDownloadUrl(link), std::string("http://127.0.0.1:8080/base/get.php?id=") + id) << link;
    unsetenv("BRAMBLY_SHARE_SERVER");
    // Without the variable, a default https address is used.
    EXPECT_EQ(pimlib::AppLinkDownloadUrl("brambly://x").rfind("https://", 0), 0u);
}
