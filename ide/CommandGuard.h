// The guard around a command's body: no exception leaves a command handler (they run as Qt
// slots). One that comes (no memory, say) shows the Error page when it still can.
#pragma once

#include "compiler/Diagnostics.h"
#include "ide/MainFrame.h"

#include <string>

template <class Body>
void RunCommand(CMainFrame& frame, Body body) {
    try {
        body();
    } catch (...) {
        try {
            frame.ShowMessage(basic::MakeStatusRecord(basic::Error, std::string(), "Error", {}));
        } catch (...) {
        }
    }
}
