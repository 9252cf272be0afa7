// When the IDE's commands may run: each command names its rule, and the window enables it by the
// rule in the current state. The build commands need an editor window and no debugged program;
// the debugger's commands follow the state of the program being debugged.
#pragma once

namespace ide {

// The state of a debugging run, as the debugger reports it.
struct SDebugState {
    bool running = false;         // a debugged program is being started or is alive
    bool atBreak = false;         // it stands at a statement, waiting for orders
    bool breakRequested = false;  // a Break has been sent and not yet answered
    bool ending = false;          // Stop has asked it to end, and it has not ended yet
};

// What the rules look at.
struct SCommandState {
    bool editorWindowActive = false;
    SDebugState debug;
    bool uploading = false;  // a Share upload runs
};

enum class CommandRule {
    Always,
    EditorWindow,  // an editor window is open
    Build,         // Compile, Debug, Run and Export: an editor window and no debugged program
    Share,         // as Build, and no upload running
    Break,         // a debugged program runs, is not at a break and no Break is on its way
    Stop,          // a debugged program is being started or is alive, and not already ending
    Step,          // Continue and the steps: the debugged program stands at a break
};

bool CommandEnabled(CommandRule rule, const SCommandState& state);

}  // namespace ide
