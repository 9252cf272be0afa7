// Program events: the objects that deliver window events to the program's handler functions
// (OnSize, OnKeyboard, OnMouseDown, OnMouseUp, OnMouseMove, OnMouseDrag, OnTimer).
#pragma once

namespace pimlib {

class CVumo;

// Gives the platform an event object for each event whose handler the program defines itself
// (not the built-in default, not an empty body); the other sinks stay empty.
void InstallEventHandlers(CVumo& machine);

}  // namespace pimlib
