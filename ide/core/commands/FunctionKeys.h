// The function keys of the build and debug commands: which command a key runs in the current
// state and whether the key is used up, so that the window only has to run the answer.
#pragma once

#include "ide/core/commands/CommandIds.h"
#include "ide/core/commands/CommandRules.h"

#include <optional>

namespace ide {

enum class FunctionKey { F5, F7, F10, F11, Pause, Other };

struct SKeyDispatch {
    std::optional<CommandId> command;  // nothing: the key runs no command
    bool consumed = false;             // false: the key goes on to the window's other shortcuts
};

SKeyDispatch DispatchFunctionKey(FunctionKey key, bool shift, bool ctrl, const SCommandState& state);

}  // namespace ide
