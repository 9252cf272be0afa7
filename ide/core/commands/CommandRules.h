// When the IDE's commands may run: the build commands need an editor window and no debugged
// program; the debugger's commands follow the state of the program being debugged.
#pragma once

namespace ide {

// The state of a debugging run, as the debugger reports it.
struct SDebugState {
    bool running = false;         // a debugged program is being started or is alive
    bool atBreak = false;         // it stands at a statement, waiting for orders
    bool breakRequested = false;  // a Break has been sent and not yet answered
};

// Compile, Debug, Run and Export.
bool BuildCommandEnabled(bool editorWindowActive, const SDebugState& state);
// Share: as the build commands, and not while an upload runs.
bool ShareCommandEnabled(bool editorWindowActive, const SDebugState& state, bool uploading);
bool BreakEnabled(const SDebugState& state);
bool StopEnabled(const SDebugState& state);
// Continue, Step Into, Step Over and Step Out.
bool StepCommandEnabled(const SDebugState& state);

}  // namespace ide
