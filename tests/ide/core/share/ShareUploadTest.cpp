// The share upload against a loopback HTTPS server with a certificate made for the test: the
// request's exact bytes, the answers taken for an id and those that are failures, the
// certificate check, and the size limit that stops a program before any request.
#include "ide/core/share/ShareOutcome.h"
#include "ide/core/share/ShareUpload.h"
#include "lib/ShareServer.h"
#include "tests/ide/LoopbackHttpsServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The name the test server's certificate is made for. The route links it to the loopback server.
constexpr char kHost[] = "share.test";

fs::path MakeFolder() {
    // The process id keeps parallel test runs apart. The destructor removes the folder.
    const fs::path folder = fs::temp_directory_path() / ("share-upload-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder;
}

class ShareUploadTest : public ::testing::Test {
protected:
    // The members are declared in initialiser order. The folder exists before the server writes
    // into it, and the server exists before the route reads its address and CA file. The base URL
    // sets both the Host port and the /base/ path that the request below must carry.
    ShareUploadTest() : folder(MakeFolder()), server(folder, kHost), route{server.ConnectTo(), server.CaFile()} {
        setenv("BRAMBLY_SHARE_SERVER", (std::string("https://") + kHost + ":8443/base/").c_str(), 1);
    }
    ~ShareUploadTest() override {
        unsetenv("BRAMBLY_SHARE_SERVER");
        fs::remove_all(folder);
    }

    fs::path folder;
    CLoopbackHttpsServer server;
    ide::SUploadRoute route;
};

// The path is the base path plus upload.php, and the Host keeps port 8443. The boundary is fixed
// and Content-Length counts only the multipart body. The program's CRLFs go out unchanged,
// followed by CRLF and the closing boundary.
TEST_F(ShareUploadTest, SendsTheMultipartPostByteForByte) {
    server.Answer(200, "abc123");
    const std::string program = "#codepage 1252\r\npushdata 41\r\nend";
    EXPECT_EQ(ide::UploadProgram(program, route).id, "abc123");
    const std::string body =
        "--BramblyBoundary\r\n"
        "Content-Disposition: form-data; name=\"program\"; filename=\"prog.vmexe\"\r\n"
        "Content-Type: text/plain\r\n\r\n" +
        program + "\r\n--BramblyBoundary--\r\n";
    const std::string expected =
        "POST /base/upload.php HTTP/1.1\r\n"
        "Host: share.test:8443\r\n"
        "User-Agent: BramblyUploader\r\n"
        "Content-Type: multipart/form-data; boundary=BramblyBoundary\r\n"
        "Cache-Control: no-cache\r\n"
        "Pragma: no-cache\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], expected);
}

TEST_F(ShareUploadTest, OnlyAShortNonEmptyAnswerWithSuccessStatusIsAnId) {
    struct Case {
        int status;
        std::string body;
        std::string id;
    };
    // A 2xx status with 1 to 259 bytes gives an id, kept verbatim including spaces and newline.
    // 260 bytes or more is refused. The body is cut at its first NUL, so "ab\0cd" gives "ab". An
    // empty body, 204, a 302 that is not followed, and error statuses all fail.
    const Case cases[] = {
        {200, "abc123", "abc123"},
        {201, " id with spaces\n", " id with spaces\n"},
        {200, std::string(259, 'x'), std::string(259, 'x')},
        {200, std::string("ab\0cd", 5), "ab"},
        {200, "", ""},
        {200, std::string(260, 'x'), ""},
        {200, std::string(300, 'x'), ""},
        {500, "oops", ""},
        {404, "not here", ""},
        {302, "moved", ""},
        {204, "", ""},
    };
    for (const Case& c : cases) {
        server.Answer(c.status, c.body);
        const ide::SUploadResult result = ide::UploadProgram("end", route);
        EXPECT_EQ(result.id, c.id) << c.status << " " << c.body;
        // Every failure says why.
        EXPECT_EQ(result.problem.empty(), !c.id.empty()) << c.status << " " << c.body << ": " << result.problem;
    }
    // One request per case: nothing is retried and nothing is skipped.
    EXPECT_EQ(server.Requests().size(), std::size(cases));
}

TEST_F(ShareUploadTest, AnUntrustedCertificateOrNoServerFails) {
    server.Answer(200, "abc123");
    // The system's certificate authorities do not know the test's own.
    EXPECT_EQ(ide::UploadProgram("end", {route.connectTo, ""}).id, "");
    EXPECT_TRUE(server.Requests().empty());

    // A port that was free a moment ago: nothing listens there.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 lets the kernel pick a free loopback port, read back with getsockname.
    // Closing the socket leaves that port with no listener.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    const std::string closedPort = std::string(kHost) + "::127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    EXPECT_EQ(ide::UploadProgram("end", {closedPort, route.caFile}).id, "");
}

TEST_F(ShareUploadTest, AnUploadCancelledBeforeItBeginsSendsNothing) {
    server.Answer(200, "abc123");
    ide::CUploadCancel cancel;
    cancel.Cancel();
    // Cancelling before the start sends nothing. ShareCompiledProgram turns the cancelled upload
    // into its usual failure text.
    EXPECT_EQ(ide::UploadProgram("end", route, &cancel).problem, "The upload was cancelled.");
    EXPECT_EQ(ide::ShareCompiledProgram("end", route, &cancel).message.text, "Cannot upload program");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ShareUploadTest, FailuresBecomeErrorRecords) {
    server.Answer(500, "oops");
    // A failed upload becomes an Error record with a fixed title and text. It has no code,
    // location, help topics or links, and the server's status appears only in problem.
    const ide::SShareOutcome failed = ide::ShareCompiledProgram("end", route);
    EXPECT_EQ(failed.message.status, basic::Error);
    EXPECT_EQ(failed.message.title, "Error");
    EXPECT_EQ(failed.message.text, "Cannot upload program");
    EXPECT_EQ(failed.message.code, 0u);
    EXPECT_TRUE(failed.message.location.file.empty());
    EXPECT_TRUE(failed.message.helpTopics.empty());
    EXPECT_EQ(failed.linksHtml, "");
    EXPECT_EQ(failed.problem, "The sharing server answered with the error 500.");
    // The page shows the title, the red message, then the problem in its own paragraph.
    EXPECT_EQ(ide::ShareOutcomePage(failed),
              "<h3>Error</h3><p><font color=red>Cannot upload program</font><br><br></p>"
              "<p>The sharing server answered with the error 500.</p>");

    server.Answer(200, "abc123");
    // On success the links are exactly those SharedProgramLinksHtml builds from the returned id.
    const ide::SShareOutcome shared = ide::ShareCompiledProgram("end", route);
    EXPECT_EQ(shared.message.status, basic::Success);
    EXPECT_EQ(shared.message.title, "Success");
    EXPECT_EQ(shared.message.text,
              "Program successfully compiled and uploaded to the server. The links will be alive for 48 hours.");
    EXPECT_EQ(shared.linksHtml, ide::SharedProgramLinksHtml("abc123"));
    EXPECT_EQ(shared.problem, "");
}

TEST_F(ShareUploadTest, AProgramOverTheLimitIsRefusedBeforeAnyRequest) {
    server.Answer(200, "big1");
    // Exactly kMaxUploadSize bytes are still uploaded; one byte more is refused locally, so the
    // request count stays at 1.
    const std::string atLimit(ide::kMaxUploadSize, 'x');
    EXPECT_EQ(ide::ShareCompiledProgram(atLimit, route).message.status, basic::Success);
    ASSERT_EQ(server.Requests().size(), 1u);
    // A large body goes out at once, without waiting for a "100 Continue".
    EXPECT_EQ(server.Requests()[0].find("Expect:"), std::string::npos);
    EXPECT_NE(server.Requests()[0].find("\r\n\r\n" + atLimit + "\r\n--BramblyBoundary--\r\n"), std::string::npos);

    const ide::SShareOutcome refused = ide::ShareCompiledProgram(atLimit + "x", route);
    EXPECT_EQ(refused.message.status, basic::Error);
    EXPECT_EQ(refused.message.title, "Error");
    EXPECT_EQ(refused.message.text, "Program is too big for upload");
    EXPECT_EQ(refused.linksHtml, "");
    EXPECT_EQ(server.Requests().size(), 1u);
}

// Any trailing slash of the base is dropped. The upload URL appends /upload.php, and the web link
// appends ?art=program&id= with the id percent-encoded, "/" as %2F. Port, path and IPv6 brackets
// are kept.
TEST(ShareServerAddress, TheUploadAndTheWebLinkKeepTheBasePortAndPath) {
    struct Case {
        const char* base;
        const char* upload;
        const char* webLink;
    };
    const Case cases[] = {
        {"https://share.example.org", "https://share.example.org/upload.php",
         "https://share.example.org?art=program&id=a%2Fb"},
        {"https://share.example.org/", "https://share.example.org/upload.php",
         "https://share.example.org?art=program&id=a%2Fb"},
        {"https://share.example.org:8443/share/", "https://share.example.org:8443/share/upload.php",
         "https://share.example.org:8443/share?art=program&id=a%2Fb"},
        {"https://[::1]:8443/a/b", "https://[::1]:8443/a/b/upload.php", "https://[::1]:8443/a/b?art=program&id=a%2Fb"},
    };
    for (const Case& c : cases) {
        setenv("BRAMBLY_SHARE_SERVER", c.base, 1);
        EXPECT_EQ(ide::ShareUploadUrl(lib::ShareServerAddress()), c.upload) << c.base;
        EXPECT_EQ(ide::WebLink("a/b"), c.webLink) << c.base;
    }
    // Unset after the loop so no later test sees the last base address.
    unsetenv("BRAMBLY_SHARE_SERVER");
}

}  // namespace
