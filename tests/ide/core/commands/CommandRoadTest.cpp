// The road the command flows share, against a fake window: the guard that keeps an exception
// inside a command, and which records take the caret to their place.
#include "ide/core/commands/CommandRoad.h"

#include "compiler/Diagnostics.h"
#include "tests/ide/core/FakeCommandWindow.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

using Journal = std::vector<std::string>;

// The journal shows "end busy" before the error page, so the busy scope unwinds as the exception
// leaves the lambda. The page is shown, and "update" comes last to enable the commands again. A
// busy count of 0 shows that the count is balanced even when the command throws.
TEST(CommandRoad, TheGuardShowsTheErrorPageAndEnablesTheCommandsAfterwards) {
    CFakeCommandWindow window;
    ide::RunCommand(window, [&window] {
        ide::CBusyScope busy(window, "Compiling...");
        throw std::bad_alloc();
    });
    EXPECT_EQ(window.journal, (Journal{"busy Compiling...", "end busy", "page", "update"}));
    EXPECT_NE(window.pages.back().find("Error"), std::string::npos);
    EXPECT_EQ(window.busy, 0);

    window.journal.clear();
    ide::RunCommand(window, [&window] { window.SetStatusText("done"); });
    EXPECT_EQ(window.journal, (Journal{"status done", "update"}));
}

TEST(CommandRoad, OnlyAnErrorInAFileOfTheUsersTakesTheCaretThere) {
    struct SCase {
        basic::MessageStatus status;
        const char* file;
        Journal journal;
    };
    const SCase cases[] = {
        {basic::Error, "/home/me/game.bas", {"page", "goto game.bas 3 7 highlight"}},
        {basic::Error, "INTERNAL", {"page"}},
        {basic::Error, "", {"page"}},
        {basic::Success, "/home/me/game.bas", {"page"}},
    };
    // Each case gets a fresh window, so that no journal entry from one case leaks into the next.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file);
        CFakeCommandWindow window;
        basic::SCompilerMessage message = basic::MakeStatusRecord(c.status, "text", "Title", {});
        message.location = {c.file, 3, 7};
        ide::ShowMessage(window, message);
        EXPECT_EQ(window.journal, c.journal);
    }
}

}  // namespace
