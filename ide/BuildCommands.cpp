// The commands that compile the program in the current editor: Compile, Run and Export, with the
// road they share. The commands come later; until then they stay disabled.
#include "ide/MainFrame.h"

bool CMainFrame::BuildCommandsAvailable() const {
    return false;
}

bool CMainFrame::LoadProgramSource(std::string& path, std::deque<std::string>& lines) {
    return false;
}

void CMainFrame::ShowMessage(const basic::SCompilerMessage& message) {}

void CMainFrame::OnCompile() {}

void CMainFrame::OnRun() {}

void CMainFrame::OnGenerateExe() {}
