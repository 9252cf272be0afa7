// The function keys of the build and debug commands: which command a key runs in the current
// state and whether the key is used up, so that the window only has to run the answer.
#pragma once

#include "ide/core/commands/CommandRules.h"

namespace ide {

enum class FunctionKey { F5, F7, F10, F11, Pause, Other };

enum class KeyCommand { None, Stop, Debug, Run, Continue, Compile, StepOver, StepInto, StepOut, Break };

struct SKeyDispatch {
    KeyCommand command = KeyCommand::None;
    bool consumed = false;  // false: the key goes on to the window's other shortcuts
};

SKeyDispatch DispatchFunctionKey(FunctionKey key, bool shift, bool ctrl, bool editorWindowActive,
                                 const SDebugState& state);

}  // namespace ide
