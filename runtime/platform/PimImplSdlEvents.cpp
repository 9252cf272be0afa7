// Turning SDL events into calls of the program's event sinks, and the loops that handle them:
// the event loop after the main program (with or without a timer handler), the internal pump
// and keeping the window responsive while the program is busy or stopped.
#include "runtime/platform/PimImplSdl.h"

#include "lib/CodePages.h"
#include "runtime/platform/KeyTexts.h"

namespace pimlib {
namespace {
// KeepResponsive pumps at most this often, so a busy program spends little time on it.
constexpr Uint64 kResponsiveIntervalMs = 100;

}  // namespace

void CPimImplSdl::PresentIfChanged() {
    if (dirty) Present();
}

// What input handlers draw is presented by the event loop once the waiting events are handled:
// presenting waits for the display's refresh, and presenting after each of many waiting events
// (a mouse reports its moves more often than a display refreshes) would fall further and further
// behind the user.
void CPimImplSdl::FireKey(const std::string& text) {
    if (!eventsEnabled || !inEventLoop || !onKeyboard) return;
    onKeyboard->Fire(text);
}

void CPimImplSdl::FireMouse(const std::shared_ptr<IMouseEvent>& sink, double x, double y) {
    if (!eventsEnabled || !inEventLoop || !sink) return;
    sink->Fire(x, y);
}

void CPimImplSdl::FireSize() {
    if (eventsEnabled && inEventLoop && onSize) {
        onSize->Fire();
        Present();
    }
    Present();  // the newly uncovered part of the window shows the canvas at once
}

void CPimImplSdl::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    FireSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised = true;
                    FireSize();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Maximising or restoring a window that was not minimised also changes its
                    // size, which the window system reports on its own.
                    if (minimised) {
                        minimised = false;
                        FireSize();
                    }
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Present();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT) != 0) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);  // Alt+F4 closes the window
                break;
            }
            // The text a key types follows its key-down: with Alt held it types nothing. AltGr
            // (which types characters on many keyboards) is no Alt here.
            altHeld = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (const std::string text = KeyDownText(event.key.keysym); !text.empty()) FireKey(text);
            break;
        case SDL_TEXTINPUT:
            if (altHeld) break;
            // One event per character, as a byte of the active code page.
            for (char byte : lib::Utf8ToCodePage(event.text.text, lib::ActiveCodePage()))
                FireKey(CharacterKeyText(static_cast<unsigned char>(byte)));
            break;
        case SDL_MOUSEMOTION:
            FireMouse((event.motion.state & SDL_BUTTON_LMASK) != 0 ? onMouseDrag : onMouseMove, event.motion.x,
                      event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) FireMouse(onMouseDown, event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) FireMouse(onMouseUp, event.button.x, event.button.y);
            break;
        default:
            break;
    }
}

bool CPimImplSdl::HandlePendingEvents(bool limit) {
    const Uint64 start = SDL_GetTicks64();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        HandleEvent(event);
        if (limit && SDL_GetTicks64() - start > kPumpSliceMs) break;
    }
    return true;
}

void CPimImplSdl::PumpMessages(bool limit) {
    eventsEnabled = false;
    const bool open = HandlePendingEvents(limit);
    eventsEnabled = true;
    if (!open) Quit();
}

void CPimImplSdl::KeepResponsive() {
    static Uint64 lastPump = SDL_GetTicks64();
    if (SDL_GetTicks64() - lastPump <= kResponsiveIntervalMs) return;
    PumpMessages(true);
    lastPump = SDL_GetTicks64();
}

bool CPimImplSdl::RunMessageLoop() {
    inEventLoop = true;
    try {
        if (!onTimer) {
            while (SDL_WaitEvent(nullptr) && HandlePendingEvents(true)) PresentIfChanged();
            inEventLoop = false;
            return true;
        }
        for (;;) {
            if (!HandlePendingEvents(true)) Quit();
            if (inEventLoop && eventsEnabled) onTimer->Fire();
            PresentIfChanged();
        }
    } catch (...) {
        lastError = "Unknown windows exception";
        inEventLoop = false;
        eventsEnabled = true;
        return false;
    }
}

}  // namespace pimlib
