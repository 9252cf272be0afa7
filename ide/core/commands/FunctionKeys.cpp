// The function keys of the build and debug commands.
#include "ide/core/commands/FunctionKeys.h"

namespace ide {

namespace {

// The command when the rule allows it, else nothing.
std::optional<CommandId> When(CommandRule rule, const SCommandState& state, CommandId command) {
    return CommandEnabled(rule, state) ? std::optional(command) : std::nullopt;
}

// Shift+F5 stops; F5 debugs (Ctrl+F5 runs) when the build commands may run, else it continues.
std::optional<CommandId> F5Command(bool shift, bool ctrl, const SCommandState& state) {
    if (shift) return When(CommandRule::Stop, state, ID_STOP);
    if (CommandEnabled(CommandRule::Build, state)) return ctrl ? ID_RUN : ID_DEBUG;
    return When(CommandRule::Step, state, ID_CONTINUE);
}

}  // namespace

SKeyDispatch DispatchFunctionKey(FunctionKey key, bool shift, bool ctrl, const SCommandState& state) {
    switch (key) {
        case FunctionKey::F5:
            return {F5Command(shift, ctrl, state), true};
        case FunctionKey::F7:
            return {ctrl ? When(CommandRule::Build, state, ID_COMPILE) : std::nullopt, true};
        case FunctionKey::F10:
            return {When(CommandRule::Step, state, ID_STEP_OVER), true};
        case FunctionKey::F11:
            return {When(CommandRule::Step, state, shift ? ID_STEP_OUT : ID_STEP_INTO), true};
        case FunctionKey::Pause:
            return {When(CommandRule::Break, state, ID_BREAK), false};
        case FunctionKey::Other:
            break;
    }
    return {std::nullopt, false};
}

}  // namespace ide
