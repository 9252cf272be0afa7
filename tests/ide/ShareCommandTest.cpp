// The Share command in the IDE window under Qt's offscreen platform: the question, the upload to
// a loopback HTTPS server, and the Status tab with the QR code drawn as a picture and the web
// link written with the id escaped; a No and a failed upload show no links.
#include "IdeFixture.h"

#include "ide/HtmlCtrl.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"
#include "ide/core/PageBody.h"
#include "tests/ide/LoopbackHttpsServer.h"

#include <QDir>
#include <QImage>
#include <QTextDocument>

#include <cstdlib>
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
        ASSERT_TRUE(Start({WriteUserFile("shared.bas", "PROGRAM \"Shared\"\nx = 1\n")}));
        TheMainFrame->m_shareRoute = {server->ConnectTo(), server->CaFile()};
    }

    void TearDown() override {
        IdeFixture::TearDown();
        unsetenv("BRAMBLY_SHARE_SERVER");
        server.reset();
    }

    CHtmlCtrl* StatusView() const { return InformationPane->StatusView(); }

    std::unique_ptr<CLoopbackHttpsServer> server;
};

TEST_F(ShareCommandTest, SuccessShowsTheQrPictureAndTheEscapedWebLink) {
    server->Answer(200, "a<b>&c");
    prompts.yesNoAnswers = {true};
    TheMainFrame->OnShare();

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
    TheMainFrame->OnShare();
    EXPECT_EQ(prompts.questions.size(), 1u);
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(StatusText(), before);

    server->Answer(500, "oops");
    prompts.yesNoAnswers = {true};
    TheMainFrame->OnShare();
    EXPECT_EQ(server->Requests().size(), 1u);
    EXPECT_TRUE(StatusText().contains("Cannot upload program")) << StatusText().toStdString();
    EXPECT_EQ(FirstLink(StatusView()), "");
    EXPECT_EQ(BusyCount, 0);
}

}  // namespace
