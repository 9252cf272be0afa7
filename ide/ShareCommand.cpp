// Sharing the program in the current editor by web link and QR code. The command comes later;
// until then it stays disabled.
#include "ide/MainFrame.h"

bool CMainFrame::ShareCommandAvailable() const {
    return false;
}

void CMainFrame::OnShare() {}
