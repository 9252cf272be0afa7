// When the build and debug commands are enabled, and what their function keys do.
#include "ide/core/commands/CommandRules.h"
#include "ide/core/commands/FunctionKeys.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using ide::CommandRule;
using ide::FunctionKey;
using ide::SCommandState;
using ide::SDebugState;

// Idle{} leaves every flag false. The other states are named after the flags the trace prints:
// running, at break, break requested, ending.
const SDebugState Idle{};
const SDebugState Running{true, false, false};
const SDebugState AtBreak{true, true, false};
const SDebugState BreakRequested{true, false, true};
// Stop has asked the program to end at a break: nothing more is asked of it.
const SDebugState Ending{true, true, false, true};

// The table gives the rules. Build needs an editor and an idle program. Break needs a program that
// is running, not at a break and not already asked to break. Stop needs only a running program
// that is not ending. Step needs a break and no ending. Stop and Step do not need an editor
// window, as the row without an editor at a break shows.
TEST(CommandRules, FollowTheEditorWindowTheDebuggingStateAndTheUpload) {
    struct Case {
        bool editor;
        SDebugState state;
        bool build, breakCommand, stop, step;
    };
    const Case cases[] = {
        {false, Idle, false, false, false, false},         {true, Idle, true, false, false, false},
        {true, Running, false, true, true, false},         {true, AtBreak, false, false, true, true},
        {true, BreakRequested, false, false, true, false}, {false, AtBreak, false, false, true, true},
        {true, Ending, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "editor " << c.editor << " running " << c.state.running << " at break "
                                        << c.state.atBreak << " requested " << c.state.breakRequested << " ending "
                                        << c.state.ending);
        // Every case is checked with and without an upload. So each rule except Share must give
        // the same answer both ways, and Share is Build with no upload in progress.
        for (const bool uploading : {false, true}) {
            const SCommandState state{c.editor, c.state, uploading};
            EXPECT_TRUE(ide::CommandEnabled(CommandRule::Always, state));
            EXPECT_EQ(ide::CommandEnabled(CommandRule::EditorWindow, state), c.editor);
            EXPECT_EQ(ide::CommandEnabled(CommandRule::Build, state), c.build);
            EXPECT_EQ(ide::CommandEnabled(CommandRule::Break, state), c.breakCommand);
            EXPECT_EQ(ide::CommandEnabled(CommandRule::Stop, state), c.stop);
            EXPECT_EQ(ide::CommandEnabled(CommandRule::Step, state), c.step);
            EXPECT_EQ(ide::CommandEnabled(CommandRule::Share, state), c.build && !uploading);
        }
    }
}

// A key that maps to no command in the current state is still consumed, as F5 with no document or
// F7 alone show. Pause and Other are never consumed, so they go on to the window. This holds even
// when Pause yields ID_BREAK while running.
TEST(FunctionKeys, RunTheCommandOfTheStateAndUseUpTheirKeys) {
    struct Case {
        FunctionKey key;
        bool shift, ctrl, editor;
        SDebugState state;
        std::optional<ide::CommandId> command;
        bool consumed;
    };
    const Case cases[] = {
        {FunctionKey::F5, false, false, true, Idle, ide::ID_DEBUG, true},
        {FunctionKey::F5, false, false, false, Idle, std::nullopt, true},  // no document: nothing, consumed
        {FunctionKey::F5, false, true, true, Idle, ide::ID_RUN, true},
        {FunctionKey::F5, false, false, true, Running, std::nullopt, true},  // running, not at a break
        {FunctionKey::F5, false, false, true, AtBreak, ide::ID_CONTINUE, true},
        {FunctionKey::F5, false, true, false, AtBreak, ide::ID_CONTINUE, true},
        {FunctionKey::F5, true, false, true, Running, ide::ID_STOP, true},
        {FunctionKey::F5, true, true, true, AtBreak, ide::ID_STOP, true},  // Ctrl+Shift+F5 is Stop
        {FunctionKey::F5, true, false, true, Idle, std::nullopt, true},
        {FunctionKey::F7, false, false, true, Idle, std::nullopt, true},  // F7 alone does nothing
        {FunctionKey::F7, false, true, true, Idle, ide::ID_COMPILE, true},
        {FunctionKey::F7, false, true, true, Running, std::nullopt, true},
        {FunctionKey::F10, false, false, true, AtBreak, ide::ID_STEP_OVER, true},
        {FunctionKey::F10, false, false, true, Running, std::nullopt, true},
        {FunctionKey::F11, false, false, true, AtBreak, ide::ID_STEP_INTO, true},
        {FunctionKey::F11, true, false, true, AtBreak, ide::ID_STEP_OUT, true},
        {FunctionKey::F11, false, false, true, Idle, std::nullopt, true},
        {FunctionKey::Pause, false, false, true, Running, ide::ID_BREAK, false},
        {FunctionKey::Pause, false, false, true, AtBreak, std::nullopt, false},  // goes on to the window
        {FunctionKey::Pause, false, false, true, BreakRequested, std::nullopt, false},
        {FunctionKey::Other, false, false, true, AtBreak, std::nullopt, false},
    };
    // An index loop is used so that a failure names the case's position in the table.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const ide::SKeyDispatch dispatch = ide::DispatchFunctionKey(c.key, c.shift, c.ctrl, {c.editor, c.state});
        EXPECT_EQ(dispatch.command, c.command) << "case " << i;
        EXPECT_EQ(dispatch.consumed, c.consumed) << "case " << i;
    }
}

}  // namespace
