// The runtime machine: registration of the built-in groups, the program's directives and the
// start of a run.
#include "runtime/Vumo.h"

#include "lib/CodePages.h"
#include "lib/NumberText.h"
#include "runtime/BuiltinGroups.h"
#include "runtime/ProgramEvents.h"
#include "runtime/RunTimeErrorReport.h"
#include "runtime/SteadyClock.h"

#include <utility>

namespace pimlib {

CVumo::CVumo(std::shared_ptr<IPimImpl> platform) : startTime(SteadyMilliseconds()), platform(std::move(platform)) {
    fontSize = this->platform->GetDefaultFontSize();
    // Without a debugging IDE, run-time errors are told on the error output.
    SetDebugger(std::make_shared<CErrorReportingDebugger>());

    RegisterDrawingBuiltins(*this);
    RegisterImageBuiltins(*this);
    RegisterScreenBuiltins(*this);
    RegisterStoredValueBuiltins(*this);
    RegisterFileBuiltins(*this);
    RegisterWindowBuiltins(*this);
    RegisterSoundBuiltins(*this);
    RegisterEventBuiltins(*this);
    RegisterMathBuiltins(*this);
    RegisterStringBuiltins(*this);
    RegisterTimeBuiltins(*this);
    RegisterValueBuiltins(*this);
}

CVumo::~CVumo() = default;

void CVumo::OnDirective(const std::string& name, const std::string& value) {
    if (name == "program") {
        platform->SetTitle(value);
    } else if (name == "codepage") {
        // A value that is not wholly a decimal number gives 0, which SetCodePage refuses. The
        // title directive comes first in a program, so its text is shown again in the program's page.
        if (lib::SetCodePage(lib::TextToInt(value)) && !platform->title.empty()) platform->SetTitle(platform->title);
    }
}

bool CVumo::Start() {
    InstallEventHandlers(*this);
    if (!Run()) {
        // A main program ended from outside ends the run as a closed window does.
        if (GetEndRequest().IsRequested()) platform->Quit();
        return false;
    }
    platform->Present();
    return platform->RunMessageLoop();
}

}  // namespace pimlib
