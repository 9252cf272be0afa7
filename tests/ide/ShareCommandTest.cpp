// The Share command in the IDE window under Qt's offscreen platform: the question, the upload to
// a loopback HTTPS server, and the Status tab with the QR code drawn as a picture and the web
// link written with the id escaped; a No and a failed upload show no links. Against a server that
// takes the connection and never answers, the window goes on working and Cancel ends the upload.
#include "IdeFixture.h"

#include "ide/HtmlCtrl.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"
#include "ide/core/pages/PageBody.h"
#include "tests/LoopbackListener.h"
#include "tests/ide/LoopbackHttpsServer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

class ShareCommandTest : public IdeFixture {
protected:
    void SetUp() override {
        IdeFixture::SetUp();
        const QString serverFolder = UserRoot() + "/server";
        QDir(serverFolder).removeRecursively();
        QDir().mkpath(serverFolder);
        server = std::make_unique<CLoopbackHttpsServer>(serverFolder.toStdString(), "share.test");
        setenv("BRAMBLY_SHARE_SERVER", "https://share.test", 1);
        shareRoute = {server->ConnectTo(), server->CaFile()};
        ASSERT_TRUE(Start({WriteUserFile("shared.bas", "PROGRAM \"Shared\"\nx = 1\n")}));
    }

    void TearDown() override {
        IdeFixture::TearDown();
        unsetenv("BRAMBLY_SHARE_SERVER");
        server.reset();
    }

    CHtmlCtrl* StatusView() const { return InformationPane()->StatusView(); }
    QString StatusBarText() const { return MainFrame()->statusBar()->findChildren<QLabel*>().front()->text(); }
    bool ShareEnabled() const { return MainFrame()->Action(ID_SHARE)->isEnabled(); }

    // Runs the event loop until the condition holds; false when it does not within a long while
    // (far longer than any loopback answer, far shorter than the upload's own time-outs).
    static bool RunEventsUntil(const std::function<bool()>& condition) {
        QDeadlineTimer deadline(20000);
        while (!condition()) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // Shares the program after a yes and waits until the upload has ended.
    void Share() {
        prompts.yesNoAnswers = {true};
        MainFrame()->OnShare();
        ASSERT_TRUE(RunEventsUntil([this] { return ShareEnabled(); })) << "the upload did not end";
    }

    std::unique_ptr<CLoopbackHttpsServer> server;
};

TEST_F(ShareCommandTest, SuccessShowsTheQrPictureAndTheEscapedWebLink) {
    server->Answer(200, "a<b>&c");
    Share();

    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0],
              "Share Your Program\nPlease ensure your program is complete before sharing.\n\nYour code will be "
              "compiled and hosted for a few hours, providing you with a URL and QR code to run it in the Brambly "
              "Runtime.\n\nReady to upload?");
    ASSERT_EQ(server->Requests().size(), 1u);
    EXPECT_NE(server->Requests()[0].find("Content-Type: text/plain\r\n\r\n"), std::string::npos);

    const QString text = StatusText();
    EXPECT_TRUE(text.startsWith("Success\n")) << text.toStdString();
    EXPECT_TRUE(
        text.contains("Program successfully compiled and uploaded to the server. The links will be alive "
                      "for 48 hours."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Scan the above QR code to run the program on your phone")) << text.toStdString();
    const QString link = "https://share.test?art=program&id=a%3Cb%3E%26c";
    EXPECT_TRUE(text.contains(link)) << text.toStdString();
    EXPECT_EQ(FirstLink(StatusView()), link);

    // The QR code is a picture in the page, drawn from its SVG: 25 modules a side for this link,
    // each 6 pixels wide, the finder pattern's corner dark and its inner ring light.
    const QString source = QString::fromStdString(ide::PictureSource(0));
    EXPECT_TRUE(StatusView()->toHtml().contains("src=\"" + source + "\""));
    const QImage picture =
        StatusView()->document()->resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(150, 150));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(6, 6), QColor(Qt::white));
    EXPECT_EQ(BusyCount, 0);
}

TEST_F(ShareCommandTest, NoUploadWithoutYesAndNoLinksAfterAFailedOne) {
    const QString before = StatusText();
    MainFrame()->OnShare();
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(StatusText(), before);

    server->Answer(500, "oops");
    Share();
    EXPECT_EQ(server->Requests().size(), 1u);
    EXPECT_TRUE(StatusText().contains("Cannot upload program")) << StatusText().toStdString();
    EXPECT_EQ(FirstLink(StatusView()), "");
    EXPECT_EQ(BusyCount, 0);
}

// A failed upload keeps its message and says why in a line of its own, written as text: an
// address that is not HTTPS, no server, a certificate this computer does not trust, or the
// server's error.
TEST_F(ShareCommandTest, AFailedUploadSaysWhyInALineOfItsOwn) {
    std::string nothingListens;
    {
        const CLoopbackListener gone;
        nothingListens = gone.ConnectTo("share.test");
    }
    struct SCase {
        const char* name;
        const char* address;
        std::string connectTo;
        std::string caFile;
        int status;
        const char* reason;
        bool reachesServer;
    };
    const SCase cases[] = {
        {"not https", "http://share.test/a<b>", server->ConnectTo(), server->CaFile(), 200,
         "The sharing server takes programs over HTTPS only: its address must begin with https:// (it is "
         "http://share.test/a<b>/upload.php).",
         false},
        {"nothing listens", "https://share.test", nothingListens, server->CaFile(), 200,
         "Cannot connect to the sharing server at https://share.test/upload.php (", false},
        {"untrusted certificate", "https://share.test", server->ConnectTo(), "", 200,
         "The sharing server's certificate is not trusted on this computer (", false},
        {"error answer", "https://share.test", server->ConnectTo(), server->CaFile(), 503,
         "The sharing server answered with the error 503.", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        setenv("BRAMBLY_SHARE_SERVER", c.address, 1);
        shareRoute = {c.connectTo, c.caFile};
        server->Answer(c.status, "unused");
        const std::size_t requests = server->Requests().size();
        Share();
        const QStringList lines = StatusText().split(QRegularExpression("[\\n\\x{2028}]"));
        EXPECT_TRUE(lines.contains("Cannot upload program")) << StatusText().toStdString();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&c](const QString& line) { return line.startsWith(QString::fromUtf8(c.reason)); }),
                  1)
            << StatusText().toStdString();
        EXPECT_EQ(FirstLink(StatusView()), "");
        EXPECT_EQ(server->Requests().size(), requests + (c.reachesServer ? 1 : 0));
        EXPECT_EQ(BusyCount, 0);
    }
}

TEST_F(ShareCommandTest, ASilentServerLeavesTheWindowWorkingAndTheUploadCancellable) {
    CLoopbackListener silent;
    shareRoute = {silent.ConnectTo("share.test"), server->CaFile()};
    prompts.yesNoAnswers = {true};
    MainFrame()->OnShare();

    // The command has returned while the upload waits; the event loop runs on.
    EXPECT_FALSE(ShareEnabled());
    EXPECT_EQ(StatusBarText(), "Uploading...");
    EXPECT_EQ(BusyCount, 1);
    EXPECT_TRUE(StatusText().contains("Uploading the program to the sharing server...")) << StatusText().toStdString();
    EXPECT_EQ(FirstLink(StatusView()), "cancel:");
    bool timerRan = false;
    QTimer::singleShot(50, [&timerRan] { timerRan = true; });
    EXPECT_TRUE(RunEventsUntil([&timerRan] { return timerRan; }));
    EXPECT_FALSE(ShareEnabled());

    // Cancel, as a click on the link follows it: the note at once, then Share again.
    StatusView()->FollowLink(FirstLink(StatusView()));
    EXPECT_TRUE(StatusText().contains("Upload cancelled")) << StatusText().toStdString();
    ASSERT_TRUE(RunEventsUntil([this] { return ShareEnabled(); }));
    EXPECT_EQ(BusyCount, 0);
    EXPECT_EQ(StatusBarText(), "");
    EXPECT_TRUE(StatusText().contains("Upload cancelled")) << StatusText().toStdString();
    EXPECT_FALSE(StatusText().contains("Cannot upload program")) << StatusText().toStdString();
    EXPECT_TRUE(server->Requests().empty());

    // The next Share goes through.
    shareRoute = {server->ConnectTo(), server->CaFile()};
    server->Answer(200, "after");
    Share();
    EXPECT_TRUE(StatusText().contains("https://share.test?art=program&id=after")) << StatusText().toStdString();

    // Closing the IDE during an upload ends it with the window.
    shareRoute = {silent.ConnectTo("share.test"), server->CaFile()};
    prompts.yesNoAnswers = {true};
    MainFrame()->OnShare();
    EXPECT_FALSE(ShareEnabled());
    Stop();
    EXPECT_EQ(BusyCount, 0);
}

}  // namespace
