// Window events reaching the program's handlers: SDL events are injected into the real
// platform's queue before the run, and the event loop delivers them once the main program ends.
#include "lib/CodePages.h"
#include "tests/platform/WindowRun.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

void PushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
    SDL_PushEvent(&event);
}

void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 buttons = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x, event.motion.y = y, event.motion.state = buttons;
    } else {
        event.button.x = x, event.button.y = y, event.button.button = button;
    }
    SDL_PushEvent(&event);
}

void PushWindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    SDL_PushEvent(&event);
}

void PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

const char* kLoggingHandlers = R"(
FUNCTION OnKeyboard(k)
  $log = $log & "key " & k & ";"
END FUNCTION
FUNCTION OnMouseDown(x, y)
  $log = $log & "down " & x & " " & y & ";"
END FUNCTION
FUNCTION OnMouseUp(x, y)
  $log = $log & "up " & x & " " & y & ";"
END FUNCTION
FUNCTION OnMouseMove(x, y)
  $log = $log & "move " & x & " " & y & ";"
END FUNCTION
FUNCTION OnMouseDrag(x, y)
  $log = $log & "drag " & x & " " & y & ";"
  SetColor("red")
  DrawRectangle(x, y, x + 5, y + 5)
END FUNCTION
FUNCTION OnSize()
  $log = $log & "size;"
END FUNCTION
)";

TEST(PimImplSdlEventsTest, KeyboardMouseAndSizeEventsReachTheHandlersAfterTheMainProgram) {
    const int before = lib::ActiveCodePage();
    lib::SetCodePage(1252);
    SWindowRun run(kLoggingHandlers + std::string("$log = \"main;\""));
    PushKey(SDLK_a);  // the key itself gives nothing; its text does
    PushText("a");
    PushKey(SDLK_DELETE);
    PushKey(SDLK_F10);
    PushKey(SDLK_RETURN, KMOD_LCTRL);
    PushText("\xC3\xA9\xE2\x82\xAC");  // two characters, two events, each one byte of the page
    PushMouse(SDL_MOUSEMOTION, 10, 20);
    PushMouse(SDL_MOUSEBUTTONDOWN, 11, 21);
    PushMouse(SDL_MOUSEMOTION, 12, 22, 0, SDL_BUTTON_LMASK);
    PushMouse(SDL_MOUSEBUTTONUP, 13, 23);
    PushMouse(SDL_MOUSEBUTTONDOWN, 14, 24, SDL_BUTTON_RIGHT);  // only the left button counts
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    PushQuit();
    EXPECT_TRUE(run.machine->Start());
    EXPECT_EQ(run.Global("$log").ToString(),
              "main;key a;key VK_DELETE;key VK_F10;key VK_CONTROL_ENTER;key \xE9;key \x80;"
              "move 10 20;down 11 21;drag 12 22;up 13 23;size;");
    EXPECT_EQ(run.Picture().At(14, 24), "255,0,0,255");  // the drag handler's drawing was presented
    lib::SetCodePage(before);
}

// Minimising and restoring are size changes too; a minimised window has no client area.
TEST(PimImplSdlEventsTest, MinimisingAndRestoringCallOnSize) {
    SWindowRun run(R"(
FUNCTION OnSize()
  $log = $log & GetWidth() & "x" & GetHeight() & ";"
END FUNCTION
)");
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);  // restoring a window that is not minimised changes nothing
    PushQuit();
    EXPECT_TRUE(run.machine->Start());
    const std::string restored =
        std::to_string(run.platform->GetWidth()) + "x" + std::to_string(run.platform->GetHeight()) + ";";
    EXPECT_EQ(run.Global("$log").ToString(), "0x0;" + restored);
}

// Alt with another key types nothing (the key names still arrive); AltGr, which types characters
// on many keyboards, is no Alt.
TEST(PimImplSdlEventsTest, AltCombinationsTypeNothing) {
    SWindowRun run(kLoggingHandlers);
    PushKey(SDLK_LALT, KMOD_LALT);
    PushKey(SDLK_a, KMOD_LALT);
    PushText("a");
    PushKey(SDLK_1, KMOD_RALT);
    PushText("1");
    PushKey(SDLK_b);
    PushText("b");
    PushKey(SDLK_q, KMOD_MODE);
    PushText("@");
    PushQuit();
    EXPECT_TRUE(run.machine->Start());
    EXPECT_EQ(run.Global("$log").ToString(), "key VK_ALT;key b;key @;");
}

TEST(PimImplSdlEventsTest, AltF4ClosesTheWindow) {
    SWindowRun run(kLoggingHandlers);
    PushKey(SDLK_F4, KMOD_LALT);
    EXPECT_TRUE(run.machine->Start());                                        // the loop ended without any other close
    EXPECT_EQ(run.Global("$log").ToString().find("key"), std::string::npos);  // and F4 gave no key text
}

TEST(PimImplSdlEventsTest, TheTimerHandlerRunsOnEveryPassWithEventsBetween) {
    SWindowRun run(R"(
FUNCTION OnTimer()
  $ticks = $ticks + 1
  IF $ticks = 3 THEN
    Quit()
  END IF
END FUNCTION
FUNCTION OnKeyboard(k)
  $log = $log & k & $ticks & ";"
END FUNCTION
)");
    PushKey(SDLK_HOME);
    EXPECT_FALSE(run.machine->Start());  // with a timer, the close ends the process through Quit
    EXPECT_EQ(run.Global("$ticks").ToNumber(), 3);
    EXPECT_EQ(run.Global("$log").ToString(), "VK_HOME;");  // before the first tick: $ticks still null
    EXPECT_EQ(run.platform->quitCalls, 2);                 // the handler's Quit, then the close it posted
    EXPECT_EQ(run.platform->lastError, "Unknown windows exception");
}

// A sink that only counts.
class CCountingKeys : public IKeyboardEvent {
public:
    void Fire(const std::string&) override { ++count; }
    int count = 0;
};

TEST(PimImplSdlEventsTest, InternalPumpsHandleEventsWithoutDeliveringThem) {
    CTestPlatform platform;
    auto keys = std::make_shared<CCountingKeys>();
    platform.onKeyboard = keys;
    PushText("x");
    platform.PumpMessages(false);
    PushText("y");
    EXPECT_TRUE(platform.FixWindowSizeCurrent());  // pumps too
    PushText("z");
    PushQuit();
    EXPECT_TRUE(platform.RunMessageLoop());
    EXPECT_EQ(keys->count, 1);  // only z, in the event loop
}

}  // namespace
}  // namespace pimlib
