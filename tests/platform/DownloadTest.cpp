// Downloads against a loopback HTTP server: bodies, redirects, refused schemes (also on
// redirects), HTTP errors, the size cap and the time-out.
#include "runtime/platform/Download.h"

#include "tests/platform/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace {

using pimlib::DownloadUrl;
using pimlib::SDownloadLimits;

TEST(DownloadTest, BodiesAndRedirects) {
    CLoopbackHttpServer server;
    // The explicit length of 13 keeps the leading zero byte, where a plain C string would end the
    // text.
    const std::string binary("\x00\x01\xFF program\r\n", 13);
    server.Route("/file.bin", {200, binary});
    // The Location is relative, so the redirect is followed on the same loopback server.
    server.Route("/moved", {302, "", "Location: /file.bin\r\n"});
    server.Route("/empty", {200, ""});

    EXPECT_EQ(DownloadUrl(server.Base() + "/file.bin"), binary);
    EXPECT_EQ(DownloadUrl(server.Base() + "/moved"), binary);
    EXPECT_EQ(DownloadUrl(server.Base() + "/empty"), "");
}

// An HTTP error, a redirect to another scheme, a redirect loop, a URL without an http scheme and a
// port with no listener all give the same empty text as an empty body does, so callers cannot tell
// them apart.
TEST(DownloadTest, FailuresGiveAnEmptyText) {
    CLoopbackHttpServer server;
    server.Route("/error", {500, "server error page"});
    server.Route("/to-file", {302, "", "Location: file:///etc/passwd\r\n"});
    server.Route("/to-ftp", {302, "", "Location: ftp://127.0.0.1/x\r\n"});
    server.Route("/loop", {302, "", "Location: /loop\r\n"});

    const std::string refused[] = {
        server.Base() + "/missing",  // 404 with a body
        server.Base() + "/error",
        server.Base() + "/to-file",
        server.Base() + "/to-ftp",
        server.Base() + "/loop",
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "/etc/passwd",
        "127.0.0.1/x",
        "ftp://127.0.0.1/x",
        "",
        "http://127.0.0.1:1/",  // nobody listens
    };
    for (const std::string& url : refused) EXPECT_EQ(DownloadUrl(url), "") << url;
}

// maxBytes is inclusive: exactly 1000 bytes pass and 1001 do not.
TEST(DownloadTest, SizeCap) {
    CLoopbackHttpServer server;
    server.Route("/exact", {200, std::string(1000, 'a')});
    server.Route("/over", {200, std::string(1001, 'b')});
    // No Content-Length is sent here, so the cap must hold against the bytes that actually arrive,
    // not only against an announced length.
    server.Route("/over-unannounced", {200, std::string(5000, 'c'), "", false, false});

    SDownloadLimits limits;
    limits.maxBytes = 1000;
    EXPECT_EQ(DownloadUrl(server.Base() + "/exact", limits), std::string(1000, 'a'));
    EXPECT_EQ(DownloadUrl(server.Base() + "/over", limits), "");
    EXPECT_EQ(DownloadUrl(server.Base() + "/over-unannounced", limits), "");
}

TEST(DownloadTest, AServerThatNeverAnswersTimesOut) {
    CLoopbackHttpServer server;
    // The hang flag keeps the connection open without any answer, so only the one-second limit can
    // end the download.
    server.Route("/silent", {200, "", "", true});
    SDownloadLimits limits;
    limits.timeoutSeconds = 1;
    EXPECT_EQ(DownloadUrl(server.Base() + "/silent", limits), "");
}

}  // namespace
