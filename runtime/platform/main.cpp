// The runtime program "vumo": finds the program to run (its own resources when started without
// arguments, a download for an app link, else the file named by the first argument; none larger
// than the program size limit), builds the platform and the machine, connects the debugging IDE
// when "/debug:<handle>" follows the file, runs the program and turns the outcome into the exit
// code (0 normal end, 1 any failure). A program file that cannot be run says why on the error
// output. SIGTERM, SIGINT and SIGHUP end it as closing its window does.
#include "lib/ExeResources.h"
#include "lib/OsNames.h"
#include "lib/Sanitizers.h"
#include "lib/WholeFile.h"
#include "runtime/Vumo.h"
#include "runtime/platform/AppLink.h"
#include "runtime/platform/Debugger.h"
#include "runtime/platform/DisplayMetrics.h"
#include "runtime/platform/PimImplSdl.h"
#include "runtime/platform/ProcessEnd.h"
#include "runtime/platform/ProgramEndRequest.h"
#include "runtime/platform/StatusLine.h"
#include "runtime/platform/TextBitmap.h"
#include "vm/RunLimits.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
// How often start-up looks whether the IDE's breakpoint list has arrived.
constexpr std::chrono::milliseconds kReadyPollInterval{10};
constexpr char kDebugOption[] = "/debug:";
constexpr std::size_t kDebugOptionLength = sizeof kDebugOption - 1;

int ExitCode(bool success) {
    return success ? kExitSuccess : kExitFailure;
}

// The platform and the machine of one run; the machine is destroyed before the platform. The
// program ends when asked to from outside.
struct SRun {
    SRun() { machine.SetEndRequest(pimlib::ProgramEndRequest()); }

    std::shared_ptr<pimlib::CPimImplSdl> platform = std::make_shared<pimlib::CPimImplSdl>();
    pimlib::CVumo machine{platform};
};

// The IDE's channel handle behind "/debug:", when the rest is wholly a decimal number in range.
std::optional<lib::CAppCom::Handle> ParseDebugHandle(const std::string& argument) {
    const char* first = argument.data() + kDebugOptionLength;
    const char* last = argument.data() + argument.size();
    lib::CAppCom::Handle handle = 0;
    const auto [end, error] = std::from_chars(first, last, handle);
    if (error != std::errc() || end != last || handle <= 0 || handle > 0x7FFFFFFF) return std::nullopt;
    return handle;
}

// Loads the program text and then lets it go: the loaded functions are all the run needs.
bool LoadAndRelease(SRun& run, std::string& program) {
    const bool loaded = run.machine.LoadProgramFromString(program);
    program = std::string();
    return loaded;
}

// A stand-alone program: the text and title in the executable's own resources. Line ends are
// normalised by dropping every CR in place: the loader splits at LF and trims what is left.
int RunFromResources() {
    std::string program, title;
    if (!lib::FindOwnResource(lib::RT_RCDATA, "PROG_ASM", program, vm::kMaxProgramLength) ||
        !lib::FindOwnResource(lib::RT_RCDATA, "PROG_NAME", title))
        return kExitFailure;
    SRun run;
    std::erase(program, '\r');
    if (!LoadAndRelease(run, program)) return kExitFailure;
    // After loading, so that it replaces the title the program's own directive set.
    run.platform->SetTitle(title);
    return ExitCode(run.machine.Start());
}

// Tells in the window, under the app link's own title (whatever title a text that failed to load
// set), why no program runs, until the window is closed; the run has failed.
int TellUntilClosed(SRun& run, const char* status) {
    run.platform->SetTitle(pimlib::kAppLinkWindowTitle);
    pimlib::ShowStatusLine(*run.platform, status);
    run.platform->RunMessageLoop();
    return kExitFailure;
}

// A shared program, downloaded by the id in its app link (no larger than the download cap, which
// is the program size limit as well); never debugged. A download can take long: meanwhile the
// window shows, under a title of its own, that it is under way, and closing it ends the process.
// A failed download, or one that the loader does not take for a program (a network's login page),
// is said in the window, which stays until it is closed.
int RunFromAppLink(const std::string& appLink) {
    SRun run;
    run.platform->SetTitle(pimlib::kAppLinkWindowTitle);
    pimlib::ShowStatusLine(*run.platform, pimlib::kDownloadingStatus);
    std::string program = run.platform->DownloadFile(pimlib::AppLinkDownloadUrl(appLink));
    if (program.empty()) return TellUntilClosed(run, pimlib::kDownloadFailedStatus);
    if (!LoadAndRelease(run, program)) return TellUntilClosed(run, pimlib::kNotAProgramStatus);
    run.platform->ClearScreen();  // the program starts on an empty canvas, as any other
    return ExitCode(run.machine.Start());
}

// Says on the error output why the program file named by the first argument does not run.
int RefuseProgramFile(const std::string& argument, const std::string& why) {
    std::fprintf(stderr, "vumo: cannot run %s: %s\n", argument.c_str(), why.c_str());
    return kExitFailure;
}

// A program file, with the debugger connected when a later argument asks for it. The debugging
// IDE is the process that started this runtime, `parent`.
int RunFromFile(const std::vector<std::string>& arguments, pid_t parent) {
    const std::string unusable = lib::UnusablePathReason(arguments[0]);
    if (!unusable.empty()) return RefuseProgramFile(arguments[0], unusable);
    std::string program;
    const lib::ReadOutcome read =
        lib::ReadWholeFileOutcome(lib::FromOsName(arguments[0]), program, vm::kMaxProgramLength);
    if (read != lib::ReadOutcome::Read) {
        const int error = errno;
        const std::string refusal = lib::RefusalReason(read, vm::kMaxProgramLength);
        return RefuseProgramFile(arguments[0], refusal.empty() ? std::strerror(error) : "it " + refusal);
    }
    SRun run;
    if (!LoadAndRelease(run, program)) return kExitFailure;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i].compare(0, kDebugOptionLength, kDebugOption) != 0) continue;
        const std::optional<lib::CAppCom::Handle> ide = ParseDebugHandle(arguments[i]);
        if (!ide) return kExitFailure;
        // A debugged runtime ends with the IDE that started it, instead of waiting for orders for ever.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        auto debugger = std::make_shared<pimlib::CDebugger>(*ide, parent, run.platform.get());
        if (!debugger->connected) return kExitFailure;
        run.machine.SetDebugger(debugger);
        while (!debugger->ready.load(std::memory_order_acquire)) {
            if (pimlib::ProgramEndRequest().IsRequested()) run.platform->Quit();
            std::this_thread::sleep_for(kReadyPollInterval);
        }
    }
    return ExitCode(run.machine.Start());
}

int Run(const std::vector<std::string>& arguments, pid_t parent) {
    try {
        if (arguments.empty()) return RunFromResources();
        if (pimlib::IsAppLink(arguments[0])) return RunFromAppLink(arguments[0]);
        return RunFromFile(arguments, parent);
    } catch (...) {
        // A failure outside the machine (a file system error, no memory) ends the run.
        return kExitFailure;
    }
}

}  // namespace

#if BRAMBLY_ADDRESS_SANITIZER
// Pango and fontconfig keep, for the life of the process, patterns that their own font matching
// thread made and no pointer of theirs still reaches: not a leak of the runtime's, and reported at
// every end now that the text libraries load at every start.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\n";
}
#endif

int main(int argc, char** argv) {
    // Taken first, while the process that started the runtime is surely still its parent.
    const pid_t parent = getppid();
    // Before any other thread starts, so that every thread leaves these signals to the handler.
    pimlib::HandleEndSignals();
    // A file-size limit makes a write fail (a save gives its failure) instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // The text libraries and the default font load while the window is made, instead of after it
    // at the program's first text.
    pimlib::STextStyle likelyStyle;
    likelyStyle.family = pimlib::kDefaultFontName;
    likelyStyle.size = pimlib::kDefaultFontSizeAtStandardDpi;
    pimlib::StartTextPreparation(likelyStyle);
    // The run's window is gone by now; the process may still wait a while for its saves.
    pimlib::EndProcess(Run(std::vector<std::string>(argv + 1, argv + argc), parent));
}
