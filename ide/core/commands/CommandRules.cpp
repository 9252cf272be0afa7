// When the IDE's commands may run.
#include "ide/core/commands/CommandRules.h"

namespace ide {

bool BuildCommandEnabled(bool editorWindowActive, const SDebugState& state) {
    return editorWindowActive && !state.running;
}

bool ShareCommandEnabled(bool editorWindowActive, const SDebugState& state, bool uploading) {
    return BuildCommandEnabled(editorWindowActive, state) && !uploading;
}

bool BreakEnabled(const SDebugState& state) {
    return state.running && !state.breakRequested && !state.atBreak;
}

bool StopEnabled(const SDebugState& state) {
    return state.running;
}

bool StepCommandEnabled(const SDebugState& state) {
    return state.running && state.atBreak;
}

}  // namespace ide
