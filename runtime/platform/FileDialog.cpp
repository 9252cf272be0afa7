// File dialogs through zenity or kdialog, started with an argument vector (never through a
// shell), reading the chosen path from the tool's output. While the dialog is open the runtime's
// main thread keeps the program's window painted and ignores its input.
#include "runtime/platform/FileDialog.h"

#include "lib/OsNames.h"
#include "lib/Text.h"
#include "lib/UserFolders.h"
#include "lib/WholeFile.h"
#include "runtime/platform/PimImplSdl.h"
#include "runtime/platform/StartupWork.h"
#include "runtime/platform/X11Windows.h"

#include <SDL2/SDL_syswm.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace pimlib {

namespace {

// "*." and the extension must fit a path buffer of 260 bytes with its terminator, as on the
// system the programs were first written for; a longer extension shows no dialog.
constexpr std::size_t kMaxExtensionLength = 257;
const char* const kTools[] = {"zenity", "kdialog"};

enum class ESpawn { Missing, Failed, Chosen, Cancelled };

// The titles the dialogs have on the system the programs were first written for.
const char* Title(EFileDialog kind) {
    return kind == EFileDialog::Save ? "Save As" : "Open";
}

// Runs the tool and collects its standard output; Missing when it is not installed, Cancelled
// also when the owner ended it.
ESpawn RunTool(const std::vector<std::string>& arguments, const SDialogOwner& owner, std::string& output) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return ESpawn::Failed;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    AwaitStartupWork();  // the tool's process starts as a fork of this one
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return spawned == ENOENT ? ESpawn::Missing : ESpawn::Failed;
    }
    bool ended = false;
    char buffer[4096];
    for (;;) {
        pollfd entry{pipeFds[0], POLLIN, 0};
        if (poll(&entry, 1, owner.whileOpen ? kDialogPaintIntervalMs : -1) > 0) {
            const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
            if (got > 0)
                output.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
        if (owner.whileOpen && !owner.whileOpen(pid)) {
            kill(pid, SIGTERM);
            ended = true;
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return !ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ESpawn::Chosen : ESpawn::Cancelled;
}

// The tool's options that tie a dialog to the owner window and give it a title.
std::vector<std::string> OwnerArguments(const std::string& tool, const std::string& title, unsigned long ownerWindow) {
    std::vector<std::string> arguments;
    if (tool == "kdialog") {
        arguments = {"--title", title};
        if (ownerWindow != 0) arguments.insert(arguments.end(), {"--attach", std::to_string(ownerWindow)});
    } else {
        arguments = {"--title=" + title};
        if (ownerWindow != 0) arguments.insert(arguments.end(), {"--modal", "--attach=" + std::to_string(ownerWindow)});
    }
    return arguments;
}

// Whether the user agrees to replace the existing file (an OS name), asked with the same tool.
bool ConfirmReplace(const std::string& tool, const std::string& path, const SDialogOwner& owner) {
    const std::string question = path.substr(path.rfind('/') + 1) + " already exists.\nDo you want to replace it?";
    std::vector<std::string> arguments = tool == "kdialog"
                                             ? std::vector<std::string>{tool, "--warningyesno", question}
                                             : std::vector<std::string>{tool, "--question", "--text=" + question};
    const std::vector<std::string> ownerArguments = OwnerArguments(tool, "Confirm Save As", owner.window);
    arguments.insert(arguments.begin() + 1, ownerArguments.begin(), ownerArguments.end());
    std::string ignored;
    return RunTool(arguments, owner, ignored) == ESpawn::Chosen;
}

}  // namespace

std::vector<std::string> FileDialogArguments(const std::string& tool, EFileDialog kind, const std::string& extension,
                                             const std::string& documentsFolder, unsigned long ownerWindow) {
    const std::string pattern = "*." + extension;
    const std::string label = lib::ToUpper(extension) + " files (" + pattern + ")";
    const std::string start = documentsFolder + "/" + (kind == EFileDialog::Save ? pattern : "");
    std::vector<std::string> arguments = {tool};
    const std::vector<std::string> ownerArguments = OwnerArguments(tool, Title(kind), ownerWindow);
    arguments.insert(arguments.end(), ownerArguments.begin(), ownerArguments.end());
    if (tool == "kdialog") {
        const std::string filter = pattern + "|" + label + "\n*|All Files(*.*)";
        arguments.insert(arguments.end(),
                         {kind == EFileDialog::Save ? "--getsavefilename" : "--getopenfilename", start, filter});
        return arguments;
    }
    arguments.push_back("--file-selection");
    if (kind == EFileDialog::Save) {
        arguments.push_back("--save");
        arguments.push_back("--confirm-overwrite");
    }
    arguments.push_back("--filename=" + start);
    arguments.push_back("--file-filter=" + label + " | " + pattern);
    arguments.push_back("--file-filter=All Files(*.*) | *");
    return arguments;
}

std::string ShowFileDialog(EFileDialog kind, const std::string& extension, const SDialogOwner& owner) {
    if (extension.size() > kMaxExtensionLength) return {};
    const std::string documents = lib::ToOsName(lib::DocumentsFolder());
    const std::string osExtension = lib::ToOsName(extension);
    for (const char* tool : kTools) {
        for (;;) {
            std::string output;
            const ESpawn result =
                RunTool(FileDialogArguments(tool, kind, osExtension, documents, owner.window), owner, output);
            if (result == ESpawn::Missing) break;
            if (result != ESpawn::Chosen) return {};
            while (!output.empty() && output.back() == '\n') output.pop_back();
            // A name typed without extension gets the dialog's extension, as save dialogs do. The
            // tool asked about replacing the name as typed, so the name with the extension is asked
            // about here; declining shows the dialog again.
            const std::size_t nameStart = output.rfind('/') + 1;
            if (kind == EFileDialog::Save && !output.empty() && output.find('.', nameStart) == std::string::npos) {
                output += "." + osExtension;
                if (lib::FileExists(lib::FromOsName(output)) && !ConfirmReplace(tool, output, owner)) continue;
            }
            return lib::FromOsName(output);
        }
    }
    return {};
}

std::string CPimImplSdl::ShowDialog(EFileDialog kind, const std::string& extension) {
    SDialogOwner owner;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const bool onX11 = window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
    if (onX11) owner.window = info.info.x11.window;
    // The window is repainted where the dialog uncovers it; its input is handled but not
    // delivered, and closing it ends the dialog and then the program. Tools that do not tie their
    // dialog to the window asked for (zenity's file selection) are tied to it here.
    bool closeRequested = false;
    bool tied = !onX11;
    owner.whileOpen = [&](pid_t dialog) {
        if (!tied) tied = MakeProcessWindowsTransientFor(info.info.x11.display, info.info.x11.window, dialog);
        eventsEnabled = false;
        SDL_Event event;
        while (!closeRequested && SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                closeRequested = true;
            else
                HandleEvent(event);
        }
        eventsEnabled = true;
        return !closeRequested;
    };
    const std::string path = ShowFileDialog(kind, extension, owner);
    if (closeRequested) Quit();
    return path;
}

std::string CPimImplSdl::SaveFileDialog(const std::string& extension) {
    return ShowDialog(EFileDialog::Save, extension);
}

std::string CPimImplSdl::OpenFileDialog(const std::string& extension) {
    return ShowDialog(EFileDialog::Open, extension);
}

}  // namespace pimlib
