// Run and Export from the IDE with the real runtime: the program file Run writes runs to its Quit
// with exit code 0, and the stand-alone program Export builds runs without arguments under its
// own title and draws. The launcher starts the real process and waits for its end, so that the
// exit code and what the program stored can be checked.
#include "IdeFixture.h"

#include "ide/MainFrame.h"
#include "lib/Text.h"
#include "tests/ide/StoredValues.h"
#include "tests/platform/RuntimeProcess.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>

namespace {

using storedvalues::PixelOf;
using storedvalues::StoredValue;

// Draws a red square, presents it, stores a screenshot of its corner and ends.
const QByteArray kDrawsAndQuits =
    "PROGRAM \"Red Square\"\r\n"
    "SetColor(\"red\")\r\n"
    "DrawRectangle(0, 0, 40, 40)\r\n"
    "Redraw()\r\n"
    "SaveStringValue(\"shot\", Screenshot(0, 0, 20, 20))\r\n"
    "Quit()\r\n";

// Starts the real process with the headless drivers and waits for its end.
class CWaitingLauncher : public ide::IProgramLauncher {
public:
    explicit CWaitingLauncher(const runtimeprocess::CScratch& scratch) : m_scratch(scratch) {}
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        exitCodes.push_back(runtimeprocess::RunVumo(arguments, m_scratch, {}, program));
        return true;
    }
    bool StartRun(const std::string& runtime, const std::string& programFile) override {
        return Start(runtime, {programFile});
    }
    std::vector<int> exitCodes;

private:
    const runtimeprocess::CScratch& m_scratch;
};

class BuildCommandsRun : public IdeFixture {
protected:
    void SetUp() override {
        IdeFixture::SetUp();
        ASSERT_TRUE(temp.isValid());
        qputenv("TEMP", temp.path().toUtf8());
        programLauncher = &launcher;
        ASSERT_TRUE(QFile::link(QString::fromStdString(runtimeprocess::kVumo), IdeFolder() + "/vumo"));
    }
    void TearDown() override {
        IdeFixture::TearDown();
        qunsetenv("TEMP");
    }

    std::string Settings() const {
        return runtimeprocess::ReadFile(scratch.folder / "config" / "Brambly" / "settings.ini");
    }

    QTemporaryDir temp;
    runtimeprocess::CScratch scratch;
    CWaitingLauncher launcher{scratch};
};

TEST_F(BuildCommandsRun, RunStartsTheRuntimeOnTheProgramWhichQuits) {
    ASSERT_TRUE(Start({WriteUserFile("square.bas", kDrawsAndQuits)}));
    MainFrame()->Action(ID_RUN)->trigger();
    EXPECT_TRUE(StatusText().contains("Program started"));
    EXPECT_EQ(launcher.exitCodes, std::vector<int>{0});
    // The runtime beside the IDE (a link to the built one) ran it under the program's own title.
    const std::string shot = StoredValue(Settings(), runtimeprocess::kVumo, "Red Square", "shot");
    EXPECT_EQ(PixelOf(shot, 10, 10), (std::array<int, 3>{255, 0, 0})) << Settings();
}

TEST_F(BuildCommandsRun, ExportedProgramRunsAloneUnderItsTitleAndDraws) {
    const QString target = DocumentsFolder() + "/Red Square";
    QDir().mkpath(DocumentsFolder());
    ASSERT_TRUE(Start({WriteUserFile("square.bas", kDrawsAndQuits)}));
    prompts.fileAnswers = {target};
    MainFrame()->Action(ID_GENERATE_EXE)->trigger();
    EXPECT_TRUE(StatusText().contains("Stand-alone program generated and started"));
    EXPECT_EQ(launcher.exitCodes, std::vector<int>{0});
    const std::string shot = StoredValue(Settings(), target.toStdString(), "Red Square", "shot");
    EXPECT_EQ(PixelOf(shot, 10, 10), (std::array<int, 3>{255, 0, 0})) << Settings();
}

}  // namespace
