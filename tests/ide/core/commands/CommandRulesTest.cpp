// When the build and debug commands are enabled, and what their function keys do.
#include "ide/core/commands/CommandRules.h"
#include "ide/core/commands/FunctionKeys.h"

#include <gtest/gtest.h>

namespace {

using ide::FunctionKey;
using ide::KeyCommand;
using ide::SDebugState;

const SDebugState Idle{};
const SDebugState Running{true, false, false};
const SDebugState AtBreak{true, true, false};
const SDebugState BreakRequested{true, false, true};

TEST(CommandRules, FollowTheEditorWindowAndTheDebuggingState) {
    struct Case {
        bool editor;
        SDebugState state;
        bool build, breakCommand, stop, step;
    };
    const Case cases[] = {
        {false, Idle, false, false, false, false},         {true, Idle, true, false, false, false},
        {true, Running, false, true, true, false},         {true, AtBreak, false, false, true, true},
        {true, BreakRequested, false, false, true, false}, {false, AtBreak, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "editor " << c.editor << " running " << c.state.running << " at break "
                                        << c.state.atBreak << " requested " << c.state.breakRequested);
        EXPECT_EQ(ide::BuildCommandEnabled(c.editor, c.state), c.build);
        EXPECT_EQ(ide::BreakEnabled(c.state), c.breakCommand);
        EXPECT_EQ(ide::StopEnabled(c.state), c.stop);
        EXPECT_EQ(ide::StepCommandEnabled(c.state), c.step);
        EXPECT_EQ(ide::ShareCommandEnabled(c.editor, c.state, false), c.build);
        EXPECT_FALSE(ide::ShareCommandEnabled(c.editor, c.state, true));
    }
}

TEST(FunctionKeys, RunTheCommandOfTheStateAndUseUpTheirKeys) {
    struct Case {
        FunctionKey key;
        bool shift, ctrl, editor;
        SDebugState state;
        KeyCommand command;
        bool consumed;
    };
    const Case cases[] = {
        {FunctionKey::F5, false, false, true, Idle, KeyCommand::Debug, true},
        {FunctionKey::F5, false, false, false, Idle, KeyCommand::None, true},  // no document: nothing, consumed
        {FunctionKey::F5, false, true, true, Idle, KeyCommand::Run, true},
        {FunctionKey::F5, false, false, true, Running, KeyCommand::None, true},  // running, not at a break
        {FunctionKey::F5, false, false, true, AtBreak, KeyCommand::Continue, true},
        {FunctionKey::F5, false, true, false, AtBreak, KeyCommand::Continue, true},
        {FunctionKey::F5, true, false, true, Running, KeyCommand::Stop, true},
        {FunctionKey::F5, true, true, true, AtBreak, KeyCommand::Stop, true},  // Ctrl+Shift+F5 is Stop
        {FunctionKey::F5, true, false, true, Idle, KeyCommand::None, true},
        {FunctionKey::F7, false, false, true, Idle, KeyCommand::None, true},  // F7 alone does nothing
        {FunctionKey::F7, false, true, true, Idle, KeyCommand::Compile, true},
        {FunctionKey::F7, false, true, true, Running, KeyCommand::None, true},
        {FunctionKey::F10, false, false, true, AtBreak, KeyCommand::StepOver, true},
        {FunctionKey::F10, false, false, true, Running, KeyCommand::None, true},
        {FunctionKey::F11, false, false, true, AtBreak, KeyCommand::StepInto, true},
        {FunctionKey::F11, true, false, true, AtBreak, KeyCommand::StepOut, true},
        {FunctionKey::F11, false, false, true, Idle, KeyCommand::None, true},
        {FunctionKey::Pause, false, false, true, Running, KeyCommand::Break, false},
        {FunctionKey::Pause, false, false, true, AtBreak, KeyCommand::None, false},  // goes on to the window
        {FunctionKey::Pause, false, false, true, BreakRequested, KeyCommand::None, false},
        {FunctionKey::Other, false, false, true, AtBreak, KeyCommand::None, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const ide::SKeyDispatch dispatch = ide::DispatchFunctionKey(c.key, c.shift, c.ctrl, c.editor, c.state);
        EXPECT_EQ(dispatch.command, c.command) << "case " << i;
        EXPECT_EQ(dispatch.consumed, c.consumed) << "case " << i;
    }
}

}  // namespace
