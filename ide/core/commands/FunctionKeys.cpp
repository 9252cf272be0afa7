// The function keys of the build and debug commands.
#include "ide/core/commands/FunctionKeys.h"

namespace ide {

namespace {

KeyCommand F5Command(bool shift, bool ctrl, bool editorWindowActive, const SDebugState& state) {
    if (shift) return state.running ? KeyCommand::Stop : KeyCommand::None;
    if (editorWindowActive && !state.running) return ctrl ? KeyCommand::Run : KeyCommand::Debug;
    if (StepCommandEnabled(state)) return KeyCommand::Continue;
    return KeyCommand::None;
}

}  // namespace

SKeyDispatch DispatchFunctionKey(FunctionKey key, bool shift, bool ctrl, bool editorWindowActive,
                                 const SDebugState& state) {
    const bool atBreak = StepCommandEnabled(state);
    switch (key) {
        case FunctionKey::F5:
            return {F5Command(shift, ctrl, editorWindowActive, state), true};
        case FunctionKey::F7:
            return {ctrl && BuildCommandEnabled(editorWindowActive, state) ? KeyCommand::Compile : KeyCommand::None,
                    true};
        case FunctionKey::F10:
            return {atBreak ? KeyCommand::StepOver : KeyCommand::None, true};
        case FunctionKey::F11:
            if (!atBreak) return {KeyCommand::None, true};
            return {shift ? KeyCommand::StepOut : KeyCommand::StepInto, true};
        case FunctionKey::Pause:
            return {BreakEnabled(state) ? KeyCommand::Break : KeyCommand::None, false};
        case FunctionKey::Other:
            break;
    }
    return {KeyCommand::None, false};
}

}  // namespace ide
