// Debugging a program from the IDE: Debug, Break, Stop, Continue, the steps, the runtime's
// messages and the breakpoints. The debugger comes later; until then its commands stay disabled.
#include "ide/MainFrame.h"

bool CMainFrame::DebugCommandsAvailable() const {
    return false;
}

ide::SDebugState CMainFrame::DebugState() const {
    return {};
}

void SendBreakpoints() {}

void CMainFrame::OnDebug() {}

void CMainFrame::OnBreak() {}

void CMainFrame::OnStop() {}

void CMainFrame::OnContinue() {}

void CMainFrame::OnStepInto() {}

void CMainFrame::OnStepOver() {}

void CMainFrame::OnStepOut() {}

void CMainFrame::OnDebugHello(const std::string& text) {}

void CMainFrame::OnDebugBreak(int code, const std::string& text) {}

void CMainFrame::OnProgramEnded() {}
