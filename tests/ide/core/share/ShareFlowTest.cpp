// The Share command against a fake window and a loopback HTTPS server: what it asks of the window,
// in order, for a No, a refused save, a compile error, an upload the server takes, one it refuses,
// and one the user cancels while the server keeps silent. The test's own thread plays the window's
// user-interface thread, where the upload's outcome comes back.
#include "ide/core/share/ShareFlow.h"

#include "tests/LoopbackListener.h"
#include "tests/ide/LoopbackHttpsServer.h"
#include "tests/ide/core/FakeCommandWindow.h"
#include "tests/ide/core/FlowFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Journal = std::vector<std::string>;

const std::string kAsk = std::string("ask ") + ide::kShareQuestionCaption;

class ShareFlow : public testing::Test {
protected:
    ShareFlow() : server(folder.Path(""), "share.test") { setenv("BRAMBLY_SHARE_SERVER", "https://share.test", 1); }
    ~ShareFlow() override { unsetenv("BRAMBLY_SHARE_SERVER"); }

    CFlowFolder folder;
    CLoopbackHttpsServer server;
};

TEST_F(ShareFlow, UploadsAfterYesAndShowsTheOutcome) {
    enum class Setup { No, SaveRefused, Plain };
    struct SCase {
        const char* name;
        Setup setup;
        const char* source;
        int answer;  // the server's status; 0: nothing is uploaded
        Journal journal;
        const char* page;  // what the last page says; null: no page
    };
    const SCase cases[] = {
        {"no", Setup::No, "x = 1\n", 0, {kAsk}, nullptr},
        {"save refused", Setup::SaveRefused, "x = 1\n", 0, {kAsk, "save"}, nullptr},
        {"compile error",
         Setup::Plain,
         "x = (\n",
         0,
         {kAsk, "save", "busy Compiling...", "page", "goto shared.bas 1 6 highlight", "end busy"},
         "Error"},
        {"uploaded",
         Setup::Plain,
         "x = 1\n",
         200,
         {kAsk, "save", "busy Compiling...", "busy Uploading...", "page", "end busy", "end busy", "page", "update"},
         "https://share.test?art=program&amp;id=a%3Cb%3E%26c"},
        {"refused by the server",
         Setup::Plain,
         "x = 1\n",
         500,
         {kAsk, "save", "busy Compiling...", "busy Uploading...", "page", "end busy", "end busy", "page", "update"},
         "Cannot upload program"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeCommandWindow window;
        window.yes = c.setup != Setup::No;
        const std::string source = folder.Write("shared.bas", c.source);
        if (c.setup != Setup::SaveRefused) window.savedPath = source;
        server.Answer(c.answer, "a<b>&c");
        const std::size_t requests = server.Requests().size();

        ide::CShareFlow flow(window);
        flow.Share({server.ConnectTo(), server.CaFile()});
        if (c.answer != 0) {
            EXPECT_TRUE(flow.Uploading());
            EXPECT_NE(window.pages.back().find("cancel:"), std::string::npos) << window.pages.back();
            ASSERT_TRUE(window.RunUntil("update"));
            EXPECT_EQ(server.Requests().size(), requests + 1);
        }
        EXPECT_FALSE(flow.Uploading());
        EXPECT_EQ(window.journal, c.journal);
        if (c.page) {
            EXPECT_NE(window.pages.back().find(c.page), std::string::npos) << window.pages.back();
        } else {
            EXPECT_TRUE(window.pages.empty());
        }
        EXPECT_EQ(window.busy, 0);
    }
}

TEST_F(ShareFlow, CancelEndsAnUploadTheServerNeverAnswers) {
    CLoopbackListener silent;
    CFakeCommandWindow window;
    window.yes = true;
    window.savedPath = folder.Write("shared.bas", "x = 1\n");
    ide::CShareFlow flow(window);
    flow.Share({silent.ConnectTo("share.test"), server.CaFile()});
    ASSERT_TRUE(flow.Uploading());
    flow.Share({silent.ConnectTo("share.test"), server.CaFile()});  // nothing while it runs
    EXPECT_EQ(window.busy, 1);

    window.journal.clear();
    flow.Cancel();
    flow.Cancel();  // once is enough
    EXPECT_EQ(window.journal, (Journal{"page"}));
    EXPECT_NE(window.pages.back().find("Upload cancelled"), std::string::npos) << window.pages.back();
    ASSERT_TRUE(window.RunUntil("update"));
    EXPECT_EQ(window.journal, (Journal{"page", "end busy", "update"}));
    EXPECT_FALSE(flow.Uploading());
    EXPECT_EQ(window.busy, 0);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
