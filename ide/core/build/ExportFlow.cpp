// The Export command.
#include "ide/core/build/ExportFlow.h"

#include "ide/core/build/ProgramStart.h"
#include "ide/core/build/StandAloneBuilder.h"
#include "ide/core/commands/CommandRoad.h"

#include <filesystem>

namespace ide {

SSaveDialog ExportDialog(const std::string& sourcePath) {
    SSaveDialog request;
    request.title = "Export";
    request.folder = std::filesystem::absolute(sourcePath).parent_path().string();
    request.fileName = DefaultExportName(sourcePath);
    // A Linux program has no extension of its own: whatever name the child types is kept as typed.
    request.filters = {"Stand-alone program (*)", "Cross-platform VMEXE Files (*.vmexe)", "All Files (*)"};
    return request;
}

void Export(ICommandWindow& window) {
    std::optional<CBusyScope> busy;
    const std::optional<basic::SCompiledProgram> compiled =
        CompileActiveProgram(window, basic::CompilerMode::Build, busy);
    if (!compiled) return;
    window.SetStatusText(kGeneratingExeText);
    const std::optional<std::string> target = window.AskSaveFileName(ExportDialog(compiled->sourcePath));
    // Cancelled: the page of the successful compilation.
    if (!target) {
        ShowMessage(window, compiled->result);
        return;
    }
    ShowMessage(window, ExportProgram(*compiled, *target, window.RuntimePath(), window));
}

}  // namespace ide
