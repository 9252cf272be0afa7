// When the IDE's commands may run.
#include "ide/core/commands/CommandRules.h"

namespace ide {

bool CommandEnabled(CommandRule rule, const SCommandState& state) {
    const SDebugState& debug = state.debug;
    switch (rule) {
        case CommandRule::Always:
            return true;
        case CommandRule::EditorWindow:
            return state.editorWindowActive;
        case CommandRule::Build:
            return state.editorWindowActive && !debug.running;
        case CommandRule::Share:
            // Share reuses the Build rule and additionally needs no upload to be running.
            return CommandEnabled(CommandRule::Build, state) && !state.uploading;
        case CommandRule::Break:
            // Break is refused while the program stands at a break or a Break is still unanswered,
            // so a second request is never sent.
            return debug.running && !debug.ending && !debug.breakRequested && !debug.atBreak;
        case CommandRule::Stop:
            return debug.running && !debug.ending;
        case CommandRule::Step:
            return debug.running && !debug.ending && debug.atBreak;
    }
    // Reached only for a value outside the enumerators, such as a cast number, and it disables the
    // command.
    return false;
}

}  // namespace ide
