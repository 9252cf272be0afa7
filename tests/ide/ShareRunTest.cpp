// A shared program from end to end: compiled as the IDE compiles it, uploaded to a loopback
// HTTPS sharing server, then started by the runtime from its app link, which downloads the
// bytes the server received and runs them.
#include "ide/core/share/ShareOutcome.h"
#include "ide/core/share/ShareUpload.h"
#include "lib/Text.h"
#include "tests/ide/LoopbackHttpsServer.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/RuntimeProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace runtimeprocess;

// Stores a value the test finds in the runtime's settings, then ends the run.
const std::string kStoresAndQuits = "PROGRAM \"Shared\"\nSaveStringValue(\"k\", \"shared run\")\nQuit()\n";

TEST(ShareRunTest, TheAppLinkRunsTheUploadedProgram) {
    CScratch scratch;
    const std::string program = ReadFile(scratch.Compile("shared", kStoresAndQuits));
    CLoopbackHttpsServer uploads(scratch.folder, "share.test");
    uploads.Answer(200, "id 42/x");
    setenv("BRAMBLY_SHARE_SERVER", "https://share.test", 1);
    const std::string id = ide::UploadProgram(program, {uploads.ConnectTo(), uploads.CaFile()}).id;
    unsetenv("BRAMBLY_SHARE_SERVER");
    ASSERT_EQ(id, "id 42/x");

    // The sharing server hands out what it received: the form field's content.
    ASSERT_EQ(uploads.Requests().size(), 1u);
    const std::string request = uploads.Requests()[0];
    const std::size_t start = request.find("Content-Type: text/plain\r\n\r\n") + 28;
    const std::size_t end = request.rfind("\r\n--BramblyBoundary--\r\n");
    ASSERT_LT(start, end);
    const std::string received = request.substr(start, end - start);
    EXPECT_EQ(received, program);
    CLoopbackHttpServer downloads;
    downloads.Route("/get.php?id=" + lib::PercentEncode(id), {200, received});

    EXPECT_EQ(RunVumo({ide::AppLink(id)}, scratch, {"BRAMBLY_SHARE_SERVER=" + downloads.Base()}), 0);
    const std::string settings = ReadFile(scratch.folder / "config" / "Brambly" / "settings.ini");
    EXPECT_NE(settings.find(lib::HexEncode("k") + "=" + lib::HexEncode("shared run")), std::string::npos) << settings;
    EXPECT_EQ(downloads.Requests(), std::vector<std::string>{"/get.php?id=id%2042%2Fx"});
}

}  // namespace
