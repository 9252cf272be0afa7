// The runtime's first frame needs many megabytes of fresh memory at once: the canvas, the
// window's back buffer and the renderer's first compiled drawing states. Touching fresh memory
// the first time is slow (in a virtual machine every page faults through the host), so a thread
// touches that much heap while the window is made, then gives it back to the allocator, which
// hands the same pages out again to the main thread.
#pragma once

namespace pimlib {

// Starts warming the heap that the first frame is likely to need, for a canvas and a window of
// these sizes, as start-up work on a thread of its own; once per process.
void StartHeapWarming(int canvasWidth, int canvasHeight, int windowWidth, int windowHeight);

}  // namespace pimlib
