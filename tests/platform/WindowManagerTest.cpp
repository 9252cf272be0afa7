// What only a window manager does, with the real runtime on a private X server under openbox:
// maximising the window (from the main program and from a handler), minimising and restoring it,
// a file dialog tied to the window while the window stays painted wherever the dialog uncovers
// it, a window closed while the program waits for a download that never comes, and the window of
// an app link that tells of its download, of a failed one, and of one that brings no program.
#include "lib/Text.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/RuntimeProcess.h"
#include "tests/platform/WindowManagerDisplay.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>

#include <random>
#include <utility>

namespace {

using namespace runtimeprocess;
using wmtest::CWindowManagerDisplay;
using wmtest::Window;

// A screen with room beside a window of the runtime's first size (800 x 600) for a file dialog.
constexpr int kScreenWidth = 2000;
constexpr int kScreenHeight = 1400;

// The most a window manager's frame border may take of a maximised window, on each side.
constexpr int kFrameBorder = 4;

// The runtime on that screen, with its X11 driver instead of the tests' offscreen one.
std::vector<std::string> OnScreen(const CWindowManagerDisplay& screen) {
    return {screen.DisplayVariable(), "SDL_VIDEODRIVER=x11", "NO_AT_BRIDGE=1"};
}

// The text the program stored under key (settings keys and values are written in hexadecimal),
// empty while there is none.
std::string StoredText(const CScratch& scratch, const std::string& key) {
    const std::string settings = ReadFile(scratch.folder / "config" / "Brambly" / "settings.ini");
    const std::string start = "\n" + lib::HexEncode(key) + "=";
    const std::size_t at = settings.find(start);
    if (at == std::string::npos) return {};
    const std::size_t first = at + start.size();
    const std::string hex = settings.substr(first, settings.find('\r', first) - first);
    std::string text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

const std::string kMaximisesInTheMainProgram = R"(PROGRAM "Maximise"
SetColor("green")
DrawRectangle(0, 0, 5000, 5000)
Redraw()
ok = FixWindowSizeMaximized()
SaveStringValue("result", ok & " " & GetWidth() & "x" & GetHeight())
)";

const std::string kMaximisesInAHandler = R"(PROGRAM "Maximise"
FUNCTION OnSize()
  $sizes = $sizes + 1
END FUNCTION
FUNCTION OnTimer()
  IF $done = 0 THEN
    $done = 1
    $sizes = 0
    ok = FixWindowSizeMaximized()
    SaveStringValue("result", ok & " " & GetWidth() & "x" & GetHeight() & " OnSize " & $sizes)
  END IF
END FUNCTION
$done = 0
$sizes = 0
Redraw()
)";

// The window ends maximised, as the window manager shows it, and stays so; a handler gets OnSize
// once.
TEST(WindowManagerTest, AMaximisedWindowFillsTheScreenAndStaysSo) {
    CWindowManagerDisplay screen(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(screen.started());
    const struct {
        const char* name;
        const std::string& source;
        std::string events;
    } cases[] = {{"main", kMaximisesInTheMainProgram, ""}, {"handler", kMaximisesInAHandler, " OnSize 1"}};
    for (const auto& c : cases) {
        CScratch scratch;
        const pid_t vumo = Spawn(kVumo, {scratch.Compile(c.name, c.source)}, scratch, OnScreen(screen));
        ASSERT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return !StoredText(scratch, "result").empty(); })) << c.name;
        const Window window = screen.ClientOfProcess(vumo);
        ASSERT_NE(window, 0u) << c.name;
        // The window reaches across the whole work area and down to its bottom (only the title bar
        // of its frame is above it, and the frame's border may be beside it), and the program
        // reads the window's size.
        const CWindowManagerDisplay::SArea work = screen.WorkArea();
        const auto spansTheWorkArea = [&](const CWindowManagerDisplay::SArea& area) {
            return area.x <= work.x + kFrameBorder && area.x + area.width >= work.x + work.width - kFrameBorder &&
                   area.y + area.height >= work.y + work.height - kFrameBorder;
        };
        CWindowManagerDisplay::SArea area;
        EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return spansTheWorkArea(area = screen.AreaOf(window)); }))
            << c.name << ": " << area.x << "," << area.y << " " << area.width << "x" << area.height;
        EXPECT_EQ(StoredText(scratch, "result"),
                  "1 " + std::to_string(area.width) + "x" + std::to_string(area.height) + c.events)
            << c.name;
        // Once the window manager has handled all the runtime asked of it, the window is still so.
        EXPECT_TRUE(screen.WaitForWindowManager(window)) << c.name;
        area = screen.AreaOf(window);
        EXPECT_TRUE(spansTheWorkArea(area)) << c.name << " later: " << area.width << "x" << area.height;
        EXPECT_TRUE(screen.ShownMaximised(window)) << c.name;
        // The icon, decoded only when the window first shows, is the runtime's own.
        EXPECT_EQ(screen.IconSize(window), "256x256") << c.name;
        screen.Close(window);
        EXPECT_EQ(WaitForExit(vumo), 0) << c.name;
    }
}

// A size fixed larger than the screen, before the window shows or after it.
std::string FixesALargeSize(const std::string& before) {
    return "PROGRAM \"Large\"\n" + before +
           "ok = FixWindowSize(1600, 1200)\nSetColor(\"red\")\nDrawRectangle(0, 0, 5000, 5000)\nRedraw()\n"
           "SaveStringValue(\"result\", ok & \" \" & GetWidth() & \"x\" & GetHeight())\n";
}

// A window fixed at a size larger than the screen is made smaller: with its frame it lies on the
// work area, so its title bar and close button can be reached, and the program reads its real
// size (FixWindowSize gives 0, the size asked for was not reached).
TEST(WindowManagerTest, AWindowLargerThanTheScreenIsMadeToFitIt) {
    const struct {
        const char* name;
        std::string source;
    } cases[] = {{"hidden", FixesALargeSize("")}, {"shown", FixesALargeSize("Redraw()\n")}};
    for (const auto& c : cases) {
        CWindowManagerDisplay screen(1280, 1024);
        ASSERT_TRUE(screen.started());
        CScratch scratch;
        const std::string errors = (scratch.folder / "errors.txt").string();
        const pid_t vumo = Spawn(kVumo, {scratch.Compile("large", c.source)}, scratch, OnScreen(screen), errors);
        ASSERT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return !StoredText(scratch, "result").empty(); })) << c.name;
        const Window window = screen.ClientOfProcess(vumo);
        ASSERT_NE(window, 0u) << c.name;
        const CWindowManagerDisplay::SArea work = screen.WorkArea();
        CWindowManagerDisplay::SArea framed, area;
        EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] {
            framed = screen.FramedAreaOf(window);
            area = screen.AreaOf(window);
            return framed.x >= work.x && framed.y >= work.y && framed.x + framed.width <= work.x + work.width &&
                   framed.y + framed.height <= work.y + work.height && framed.height > area.height;
        })) << c.name
            << ": " << framed.x << "," << framed.y << " " << framed.width << "x" << framed.height << " client "
            << area.x << "," << area.y << " " << area.width << "x" << area.height;
        EXPECT_EQ(StoredText(scratch, "result"), "0 " + std::to_string(area.width) + "x" + std::to_string(area.height))
            << c.name;
        screen.Close(window);
        EXPECT_EQ(WaitForExit(vumo), 0) << c.name << ": " << ReadFile(errors);
    }
}

const std::string kLogsItsSizes = R"(PROGRAM "Sizes"
FUNCTION OnSize()
  $log = $log & GetWidth() & "x" & GetHeight() & ";"
  SaveStringValue("log", $log)
END FUNCTION
FUNCTION OnTimer()
  SetColor("blue")
  DrawRectangle(0, 0, 100, 100)
  IF GetWidth() = 0 THEN
    $minimisedTicks = $minimisedTicks + 1
    IF $minimisedTicks = 10 THEN
      SaveStringValue("drawn minimised", "10 times")
    END IF
  END IF
END FUNCTION
$log = ""
$minimisedTicks = 0
Redraw()
)";

// Minimised, the window has no client area, and stays minimised although its timer handler keeps
// drawing (once the window manager has handled all the runtime asked of it meanwhile); restored,
// it has its size again. OnSize tells the program both times.
TEST(WindowManagerTest, MinimisingAndRestoringCallOnSize) {
    CWindowManagerDisplay screen(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(screen.started());
    CScratch scratch;
    const pid_t vumo = Spawn(kVumo, {scratch.Compile("sizes", kLogsItsSizes)}, scratch, OnScreen(screen));
    Window window = 0;
    ASSERT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return (window = screen.ClientOfProcess(vumo)) != 0; }));
    const CWindowManagerDisplay::SArea area = screen.AreaOf(window);
    const std::string size = std::to_string(area.width) + "x" + std::to_string(area.height) + ";";
    screen.Minimise(window);
    EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return StoredText(scratch, "log") == "0x0;"; }))
        << StoredText(scratch, "log");
    EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return StoredText(scratch, "drawn minimised") == "10 times"; }));
    EXPECT_TRUE(screen.WaitForWindowManager(window));
    EXPECT_TRUE(screen.IsMinimised(window));
    screen.Restore(window);
    EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return StoredText(scratch, "log") == "0x0;" + size; }))
        << StoredText(scratch, "log");
    screen.Close(window);
    EXPECT_EQ(WaitForExit(vumo), 0);
}

const std::string kOpensAFile = R"(PROGRAM "Dialog"
SetColor("red")
DrawRectangle(0, 0, 5000, 5000)
Redraw()
text = OpenFile("txt")
SaveStringValue("opened", "[" & text & "]")
Quit()
)";

// The open dialog carries its title and belongs to the program's window. Moved over the window
// and away again, it leaves the window painted with the program's canvas, not with its remains.
TEST(WindowManagerTest, AFileDialogBelongsToTheWindowWhichStaysPainted) {
    CWindowManagerDisplay screen(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(screen.started());
    CScratch scratch;
    const pid_t vumo = Spawn(kVumo, {scratch.Compile("dialog", kOpensAFile)}, scratch, OnScreen(screen));
    Window dialog = 0;
    ASSERT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return (dialog = screen.ClientTitled("Open")) != 0; }));
    const Window window = screen.ClientOfProcess(vumo);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return screen.TransientFor(dialog) == window; }));

    const CWindowManagerDisplay::SArea area = screen.AreaOf(window);
    screen.Move(dialog, area.x + 40, area.y + 40);
    ASSERT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return screen.AreaOf(dialog).x >= area.x + 40; }));
    // The dialog has drawn itself there, over the window.
    EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] {
        const CWindowManagerDisplay::SArea over = screen.AreaOf(dialog);
        return screen.PixelAt(over.x + 10, over.y + 10) != 0xFF0000;
    }));
    screen.Move(dialog, area.x + area.width + 60, area.y + area.height + 60);
    const auto allRed = [&] {
        for (int x = area.x + 10; x < area.x + area.width; x += area.width / 8)
            for (int y = area.y + 10; y < area.y + area.height; y += area.height / 8)
                if (screen.PixelAt(x, y) != 0xFF0000) return false;
        return true;
    };
    EXPECT_TRUE(CWindowManagerDisplay::WaitUntil(allRed));

    screen.Close(dialog);  // a cancel: the program goes on with an empty text
    EXPECT_EQ(WaitForExit(vumo), 0);
    EXPECT_EQ(StoredText(scratch, "opened"), "[]");
}

// A server that takes the request and never answers holds the download; closing the window ends
// the program at once all the same (exit code 0), instead of after the download's time-out.
TEST(WindowManagerTest, ClosingTheWindowEndsAProgramWaitingForADownload) {
    CWindowManagerDisplay screen(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(screen.started());
    CLoopbackHttpServer server;
    server.Route("/never", CLoopbackHttpServer::SResponse(200, "", "", true));
    CScratch scratch;
    const std::string source =
        "SetColor(\"red\")\nDrawRectangle(0, 0, 100, 100)\nRedraw()\n"
        "text = DownloadFile(\"" +
        server.Base() +
        "/never\")\n"
        "SaveStringValue(\"after\", \"downloaded\")\n";
    const pid_t vumo = Spawn(kVumo, {scratch.Compile("waits", source)}, scratch, OnScreen(screen));
    Window window = 0;
    ASSERT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return (window = screen.ClientOfProcess(vumo)) != 0; }));
    ASSERT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return !server.Requests().empty(); }));
    screen.Close(window);
    EXPECT_EQ(WaitForExit(vumo), 0);
    EXPECT_EQ(StoredText(scratch, "after"), "");
}

// Which pixels of the band at the top of the window's client area are not black, as '#' and '.':
// where the runtime writes its status line.
std::string StatusInk(CWindowManagerDisplay& screen, Window window) {
    constexpr int kBandWidth = 320, kBandHeight = 28;
    const CWindowManagerDisplay::SArea area = screen.AreaOf(window);
    std::string ink;
    for (int y = 0; y < kBandHeight; y += 2)
        for (int x = 0; x < kBandWidth; ++x) ink += screen.PixelAt(area.x + x, area.y + y) != 0 ? '#' : '.';
    return ink;
}

bool HasInk(const std::string& ink) {
    return ink.find('#') != std::string::npos;
}

// The title of the runtime's window while it waits for an app link's program, and while it tells
// that none came.
const std::string kAppLinkWindowTitle = "Brambly";

// The status line of an app link whose server takes the request and never answers, as the window
// shows it at once under the runtime's own title.
std::string DownloadingInk(CWindowManagerDisplay& screen, CScratch& scratch) {
    CLoopbackListener silent;
    std::vector<std::string> environment = OnScreen(screen);
    environment.push_back("BRAMBLY_SHARE_SERVER=http://127.0.0.1:" + std::to_string(silent.Port()));
    const pid_t vumo = Spawn(kVumo, {"brambly://slow"}, scratch, environment);
    Window window = 0;
    EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return (window = screen.ClientOfProcess(vumo)) != 0; }));
    // The runtime's connection waits in the listener's queue.
    EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] {
        pollfd pending{silent.Fd(), POLLIN, 0};
        return poll(&pending, 1, 0) == 1;
    }));
    std::string ink;
    EXPECT_TRUE(
        CWindowManagerDisplay::WaitUntil([&] { return window != 0 && HasInk(ink = StatusInk(screen, window)); }));
    EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return screen.ClientTitled(kAppLinkWindowTitle) == window; }));
    // Closing the window ends the process at once, instead of after the download's time-out.
    if (window != 0) screen.Close(window);
    EXPECT_EQ(WaitForExit(vumo), 0);
    return ink;
}

// An app link shows its window at once with a line that says the program is being downloaded,
// and the window stays closable meanwhile.
TEST(WindowManagerTest, AnAppLinkShowsItsDownloadAtOnce) {
    CWindowManagerDisplay screen(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(screen.started());
    CScratch scratch;
    DownloadingInk(screen, scratch);
}

// A download that fails says so in the window (another line than the download's), which stays
// until it is closed; the run then ends as failed (exit code 1). Each display holds one runtime:
// a window that has just closed may still be listed by the window manager.
TEST(WindowManagerTest, AnAppLinkWhoseDownloadFailsSaysSo) {
    CScratch scratch;
    std::string downloading;
    {
        CWindowManagerDisplay screen(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(screen.started());
        downloading = DownloadingInk(screen, scratch);
    }
    CWindowManagerDisplay screen(kScreenWidth, kScreenHeight);
    ASSERT_TRUE(screen.started());
    CLoopbackHttpServer server;  // no routes: every request gets 404
    std::vector<std::string> environment = OnScreen(screen);
    environment.push_back("BRAMBLY_SHARE_SERVER=" + server.Base());
    const pid_t vumo = Spawn(kVumo, {"brambly://missing"}, scratch, environment);
    Window window = 0;
    ASSERT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return (window = screen.ClientOfProcess(vumo)) != 0; }));
    ASSERT_TRUE(CWindowManagerDisplay::WaitUntil([&] {
        const std::string failed = StatusInk(screen, window);
        return HasInk(failed) && failed != downloading;
    }));
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/get.php?id=missing"});
    screen.Close(window);
    EXPECT_EQ(WaitForExit(vumo), 1);
}

// Whether the process has not ended yet; an ended one is left to be awaited.
bool StillRunning(pid_t process) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Bytes of no kind of text, the same in every run.
std::string RandomBytes() {
    constexpr std::size_t kSize = 4096;
    std::mt19937 generator(20261214);
    std::string bytes(kSize, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// An app link whose download brings something other than a program (a Wi-Fi network's login page
// answered with 200, random bytes) says so in the window, under the runtime's own title, with
// another line than the download's and the same for both; the window stays until it is closed and
// the run then ends as failed (exit code 1). Each display holds one runtime.
TEST(WindowManagerTest, AnAppLinkThatBringsNoProgramSaysSo) {
    CScratch scratch;
    std::string downloading;
    {
        CWindowManagerDisplay screen(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(screen.started());
        downloading = DownloadingInk(screen, scratch);
    }
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"login page",
         "<!DOCTYPE html>\n<html><head><title>Sign in to the network</title></head>\n"
         "<body><form method=\"post\"><input name=\"user\"><input type=\"password\" name=\"pass\">"
         "<button>Sign in</button></form></body></html>\n"},
        {"random bytes", RandomBytes()},
    };
    std::string notAProgram;
    for (const auto& c : cases) {
        CWindowManagerDisplay screen(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(screen.started());
        CLoopbackHttpServer server;
        server.Route("/get.php?id=shared", {200, c.body});
        std::vector<std::string> environment = OnScreen(screen);
        environment.push_back("BRAMBLY_SHARE_SERVER=" + server.Base());
        const pid_t vumo = Spawn(kVumo, {"brambly://shared"}, scratch, environment);
        Window window = 0;
        EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] { return (window = screen.ClientOfProcess(vumo)) != 0; }))
            << c.name;
        // The line as it settles: a look at the screen may catch the window half drawn.
        std::string ink, lastInk;
        EXPECT_TRUE(CWindowManagerDisplay::WaitUntil([&] {
            lastInk = std::exchange(ink, window != 0 ? StatusInk(screen, window) : std::string());
            return HasInk(ink) && ink != downloading && ink == lastInk;
        })) << c.name;
        EXPECT_EQ(screen.ClientTitled(kAppLinkWindowTitle), window) << c.name;
        if (!notAProgram.empty()) {
            EXPECT_EQ(ink, notAProgram) << c.name;
        }
        notAProgram = ink;
        const bool stays = StillRunning(vumo);
        EXPECT_TRUE(stays) << c.name;
        if (stays && window != 0) screen.Close(window);
        EXPECT_EQ(WaitForExit(vumo), 1) << c.name;
    }
}

}  // namespace
