// The fixture that starts the IDE's objects offscreen.
#include "IdeFixture.h"

#include "ide/HtmlCtrl.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

#include <clocale>

namespace {

// One temporary root for the whole test process: Qt reads the user's folders once.
QTemporaryDir* Root() {
    // A function-local static, so the folder is made at the first call and kept until the process
    // ends, when QTemporaryDir removes it with everything below it.
    static QTemporaryDir root;
    return &root;
}

// Only builds the path under the shared root; SetUp is what makes and empties these folders.
QString UserFolder(const char* name) {
    return Root()->path() + "/" + name;
}

}  // namespace

// Every request is recorded, even one that finds the queue empty. With fileAnswers {"a.bas",
// nullopt}, the first call returns "a.bas", the second consumes the nullopt and cancels, and a
// third cancels because the queue is empty.
std::optional<QString> CStubPrompts::AskFileName(QWidget*, const SFileDialogRequest& request) {
    fileRequests.push_back(request);
    if (fileAnswers.empty()) return std::nullopt;
    // Both values are read before pop_front, which destroys the front element.
    const bool confirmed = fileAnswers.front().has_value();
    const QString answer = fileAnswers.front().value_or(QString());
    fileAnswers.pop_front();
    if (!confirmed) return std::nullopt;
    return answer;
}

void CStubPrompts::ShowError(QWidget*, const QString& text) {
    errors.push_back(text);
}

// The same saveAnswer answers every question; unlike the file and yes-or-no answers, it is not a
// queue.
SaveAnswer CStubPrompts::AskSaveChanges(QWidget*, const QString&) {
    return saveAnswer;
}

void CStubPrompts::OpenInBrowser(const QString& address) {
    browserAddresses.push_back(address);
}

std::optional<QString> CStubPrompts::AskFindText(QWidget*) {
    return std::nullopt;
}

// The question is recorded before answering, so a test can count questions even when the empty
// queue answers No.
bool CStubPrompts::AskYesNo(QWidget*, const QString& caption, const QString& text) {
    questions.push_back(caption + "\n" + text);
    if (yesNoAnswers.empty()) return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

void IdeFixture::SetUpTestSuite() {
    // The QApplication is built once per process and reused by later suites, so the environment
    // below is set only once too.
    if (QApplication::instance()) return;
    // Offscreen, unless a run on a real X server names the platform ("xcb").
    const QByteArray platform = qgetenv("BRAMBLY_IDE_TEST_PLATFORM");
    // The platform plugin is chosen when QApplication is constructed, so this must be set before
    // the new below.
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    // These point every user folder into the temporary root, so settings and desktop entries the
    // IDE writes land there.
    qputenv("HOME", UserFolder("home").toUtf8());
    qputenv("XDG_CONFIG_HOME", UserFolder("config").toUtf8());
    qputenv("XDG_DATA_HOME", UserFolder("data").toUtf8());
    qputenv("XDG_CACHE_HOME", UserFolder("cache").toUtf8());
    qputenv("XDG_RUNTIME_DIR", UserFolder("runtime").toUtf8());
    // Static because QApplication keeps referring to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "ide-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // After QApplication's construction, this restores the C number format, so decimal points
    // don't follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
}

void IdeFixture::SetUp() {
    // Each test starts from empty folders; the runtime folder is only made, not emptied.
    for (const char* folder : {"home", "config", "data", "cache", "ide"}) {
        QDir(UserFolder(folder)).removeRecursively();
        QDir().mkpath(UserFolder(folder));
    }
    QDir().mkpath(UserFolder("runtime"));
    // Owner-only access, which is what a runtime folder under XDG is expected to have.
    QFile::setPermissions(UserFolder("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Default help pages for every test; a test may overwrite them after SetUp, as the help
    // colours test does with the shipped pages.
    WriteFile(IdeFolder() + "/help/blank.html", "<html><body><p>Blank template</p></body></html>");
    WriteFile(IdeFolder() + "/help/empty.html", "<html><body><p>Empty template</p></body></html>");
    WriteHelpPage("index", "Index page");
    FirstOpenPending = true;
    FirstSavePending = true;
}

void IdeFixture::TearDown() {
    // The IDE is destroyed here, before the next test's SetUp empties the folders it used.
    Stop();
}

bool IdeFixture::Start(const QStringList& arguments) {
    // A fresh CEditorApp replaces any earlier one, which is destroyed by the assignment.
    // programLauncher is dereferenced, so a test's own launcher must be in place before this and
    // outlive the app.
    app = std::make_unique<CEditorApp>(IdeFolder(), prompts, *programLauncher, shareRoute);
    return app->InitInstance(arguments);
}

void IdeFixture::Stop() {
    // After this, MainFrame and ActiveView return nullptr.
    app.reset();
}

QString IdeFixture::UserRoot() const {
    return Root()->path();
}

QString IdeFixture::DocumentsFolder() const {
    return UserFolder("home") + "/Documents";
}

QString IdeFixture::IdeFolder() const {
    return UserFolder("ide");
}

QString IdeFixture::WriteUserFile(const QString& name, const QByteArray& bytes) const {
    const QString path = UserFolder("home") + "/" + name;
    WriteFile(path, bytes);
    return path;
}

void IdeFixture::WriteHelpPage(const QString& topic, const QString& body) const {
    WriteFile(IdeFolder() + "/help/" + topic + ".html", ("<html><body><p>" + body + "</p></body></html>").toUtf8());
}

void IdeFixture::WriteFile(const QString& path, const QByteArray& bytes) {
    // Parent folders are made first. A failed open fails the test but returns only from WriteFile,
    // not from the test.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray IdeFixture::ReadFile(const QString& path) {
    QFile file(path);
    // A missing file reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CMainFrame* IdeFixture::MainFrame() const {
    return app ? app->MainFrame() : nullptr;
}

COutputWnd* IdeFixture::InformationPane() const {
    // Unlike MainFrame, this needs a started IDE.
    return MainFrame()->InformationPane();
}

CEditorView* IdeFixture::ActiveView() const {
    return MainFrame() ? MainFrame()->ActiveView() : nullptr;
}

QString IdeFixture::HelpText() const {
    return InformationPane()->HelpView()->toPlainText();
}

QString IdeFixture::StatusText() const {
    return InformationPane()->StatusView()->toPlainText();
}

QString IdeFixture::FirstLink(CHtmlCtrl* view) {
    // Blocks are walked in document order, and the first anchor's href is returned as written; a
    // page with no link gives an empty string.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor()) return format.anchorHref();
        }
    }
    return {};
}
