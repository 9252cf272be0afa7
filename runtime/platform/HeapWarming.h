// The runtime's first frame needs many megabytes of fresh memory at once: the canvas, the
// window's back buffer and the renderer's first compiled drawing states. Touching fresh memory
// the first time is slow (in a virtual machine every page faults through the host), so a thread
// touches that much heap while the window is made, then gives it back to the allocator, which
// hands the same pages out again to the main thread.
#pragma once

#include <cstddef>

namespace pimlib {

// The heap the first frame is likely to need, for a canvas of the given size.
std::size_t FirstFrameHeapBytes(int canvasWidth, int canvasHeight);

// Starts warming that many bytes of heap on a thread of its own; once per process.
void StartHeapWarming(std::size_t bytes);

}  // namespace pimlib
