// A library preloaded (LD_PRELOAD) into a program under test, which notes when the program reaches
// each step of its start-up on the way to its first frame, by wrapping the SDL calls that end
// those steps. At the first swap of a window's buffers it writes the times (steady clock, in
// nanoseconds) to the file named by STARTUP_PROBE_LOG and ends the process: what follows the
// first frame is not measured. The same probe serves the runtime and the minimal program, so the
// two are timed alike and neither carries code of its own for it.
#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The steps in the order a start passes them; a step is noted the first time it ends.
enum EStep { kMainEntered, kVideoInitialised, kWindowCreated, kContextCreated, kWindowShown, kFrameSwapped, kSteps };
constexpr const char* kStepNames[kSteps] = {"main entered",   "SDL video initialised", "window created",
                                            "OpenGL context", "window shown",          "first frame swapped"};
long long stepTimes[kSteps] = {};

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void Note(EStep step) {
    if (stepTimes[step] == 0) stepTimes[step] = Now();
}

// Writes one "name<TAB>nanoseconds" line per step reached, then ends the process at once.
[[noreturn]] void WriteStepsAndExit() {
    const char* path = std::getenv("STARTUP_PROBE_LOG");
    const int fd = path != nullptr ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    for (int step = 0; step < kSteps && fd >= 0; ++step) {
        if (stepTimes[step] == 0) continue;
        char line[96];
        const int length = std::snprintf(line, sizeof line, "%s\t%lld\n", kStepNames[step], stepTimes[step]);
        if (write(fd, line, static_cast<size_t>(length)) != length) break;
    }
    if (fd >= 0) close(fd);
    _exit(0);
}

// The wrapped library's own function of that name.
template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

using MainFunction = int(int, char**, char**);
MainFunction* programMain = nullptr;

int NotedMain(int argc, char** argv, char** environment) {
    Note(kMainEntered);
    return programMain(argc, argv, environment);
}

}  // namespace

extern "C" {

// The C library's start of every program: "main entered" is when every library is loaded.
int __libc_start_main(MainFunction* main, int argc, char** argv, void (*init)(), void (*fini)(), void (*rtldFini)(),
                      void* stackEnd) {
    using Start = int(MainFunction*, int, char**, void (*)(), void (*)(), void (*)(), void*);
    programMain = main;
    return Next<Start>("__libc_start_main")(NotedMain, argc, argv, init, fini, rtldFini, stackEnd);
}

int SDL_Init(Uint32 flags) {
    const int result = Next<decltype(::SDL_Init)>("SDL_Init")(flags);
    if ((flags & SDL_INIT_VIDEO) != 0) Note(kVideoInitialised);
    return result;
}

int SDL_InitSubSystem(Uint32 flags) {
    const int result = Next<decltype(::SDL_InitSubSystem)>("SDL_InitSubSystem")(flags);
    if ((flags & SDL_INIT_VIDEO) != 0) Note(kVideoInitialised);
    return result;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    SDL_Window* window = Next<decltype(::SDL_CreateWindow)>("SDL_CreateWindow")(title, x, y, w, h, flags);
    Note(kWindowCreated);
    return window;
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    SDL_GLContext context = Next<decltype(::SDL_GL_CreateContext)>("SDL_GL_CreateContext")(window);
    Note(kContextCreated);
    return context;
}

void SDL_ShowWindow(SDL_Window* window) {
    Next<decltype(::SDL_ShowWindow)>("SDL_ShowWindow")(window);
    Note(kWindowShown);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    Next<decltype(::SDL_GL_SwapWindow)>("SDL_GL_SwapWindow")(window);
    Note(kFrameSwapped);
    WriteStepsAndExit();
}

}  // extern "C"
