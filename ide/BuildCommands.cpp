// The commands that compile the program in the current editor: Compile, Run and Export. The
// window's part of their shared road lives here too: saving the documents before a compile and
// showing an outcome on the Status tab, with the caret taken to the place of an error. Reading,
// compiling, writing and starting are the window-free core's.
#include "ide/BuildCommands.h"

#include "compiler/MessageHtml.h"
#include "ide/CodePageText.h"
#include "ide/CommandGuard.h"
#include "ide/EditorApp.h"
#include "ide/EditorDoc.h"
#include "ide/EditorView.h"
#include "ide/InformationPane.h"
#include "ide/MainFrame.h"
#include "ide/OutputWnd.h"
#include "ide/Prompts.h"
#include "ide/core/CompileRoad.h"
#include "ide/core/ProgramStart.h"
#include "ide/core/StandAloneBuilder.h"

#include <QFileInfo>

namespace {

constexpr char kInternalFile[] = "INTERNAL";  // a location in no file of the user's

ide::CDetachedLauncher DetachedLauncher;
ide::IProgramLauncher* Launcher = &DetachedLauncher;

SFileDialogRequest ExportDialog(const std::string& sourcePath) {
    SFileDialogRequest request;
    request.open = false;
    request.title = QStringLiteral("Generate EXE file");
    request.folder = QFileInfo(FromCodePageText(sourcePath)).absolutePath();
    request.fileName = FromCodePageText(ide::DefaultExportName(sourcePath));
    request.filters = {QStringLiteral("Windows EXE Files (*.exe)"),
                       QStringLiteral("Cross-platform VMEXE Files (*.vmexe)"), QStringLiteral("All Files (*)")};
    request.defaultSuffix = QStringLiteral("exe");
    return request;
}

}  // namespace

void SetProgramLauncher(ide::IProgramLauncher* launcher) {
    Launcher = launcher ? launcher : &DetachedLauncher;
}

bool CMainFrame::BuildCommandsAvailable() const {
    return true;
}

bool CMainFrame::LoadProgramSource(std::string& path) {
    CEditorView* view = ActiveView();
    if (!view) return false;
    CEditorDoc* active = view->GetDocument();
    if (!active->DoFileSave()) return false;
    // Other programs with a file are saved too, since the program may USE them.
    for (CEditorView* other : OpenEditorViews) {
        CEditorDoc* document = other->GetDocument();
        if (document != active && document->IsModified() && QFileInfo(document->GetPathName()).isFile())
            document->DoFileSave();
    }
    path = ToCodePageText(active->GetPathName());
    return true;
}

std::optional<ide::SCompiledProgram> CMainFrame::CompileActiveProgram(basic::CompilerMode mode,
                                                                      std::optional<CBusyScope>& busy) {
    std::string path;
    if (!LoadProgramSource(path)) return std::nullopt;
    busy.emplace(QString::fromLatin1(ide::kCompilingText));
    ide::SCompiledProgram compiled = ide::CompileProgramFile(path, mode);
    if (!compiled.ok) {
        ShowMessage(compiled.result);
        return std::nullopt;
    }
    return compiled;
}

void CMainFrame::ShowMessage(const basic::SCompilerMessage& message) {
    WriteHtmlToPane(InformationPane, basic::FormatStatusHtml(message), StatusTab);
    const basic::SLocation& location = message.location;
    if (message.status == basic::Error && !location.file.empty() && location.file != kInternalFile)
        GoToSourceLine(location.file, static_cast<unsigned>(location.line), static_cast<unsigned>(location.column),
                       false);
}

void CMainFrame::OnCompile() {
    RunCommand(*this, [this] {
        std::string path;
        if (!LoadProgramSource(path)) return;
        CBusyScope busy(QString::fromLatin1(ide::kCompilingText));
        ShowMessage(ide::CompileProgramFile(path, basic::CompilerMode::Check).result);
    });
}

void CMainFrame::OnRun() {
    RunCommand(*this, [this] {
        std::optional<CBusyScope> busy;
        const std::optional<ide::SCompiledProgram> compiled = CompileActiveProgram(basic::CompilerMode::Build, busy);
        if (!compiled) return;
        SetStatusText(QString::fromLatin1(ide::kRunningText));
        ShowMessage(ide::StartProgram(compiled->programText, TheApp->RuntimePath(), *Launcher));
    });
}

void CMainFrame::OnGenerateExe() {
    RunCommand(*this, [this] {
        std::optional<CBusyScope> busy;
        const std::optional<ide::SCompiledProgram> compiled = CompileActiveProgram(basic::CompilerMode::Build, busy);
        if (!compiled) return;
        SetStatusText(QString::fromLatin1(ide::kGeneratingExeText));
        const std::optional<QString> target = TheApp->Prompts().AskFileName(this, ExportDialog(compiled->sourcePath));
        // Cancelled: the page of the successful compilation.
        if (!target) {
            ShowMessage(compiled->result);
            return;
        }
        ShowMessage(ide::ExportProgram(*compiled, ToCodePageText(*target), TheApp->RuntimePath(), *Launcher));
    });
}
