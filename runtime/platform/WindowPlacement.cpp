// Fitting a window and its frame into a work area.
#include "runtime/platform/WindowPlacement.h"

#include <algorithm>

namespace pimlib {

SScreenBox FitWindowToWorkArea(const SScreenBox& window, const SFrameSize& frame, const SScreenBox& workArea,
                               int minSize) {
    const int roomWidth = workArea.width - frame.left - frame.right;
    const int roomHeight = workArea.height - frame.top - frame.bottom;
    SScreenBox fitted = window;
    // minSize wins even over a smaller room: room 300, window 800, minSize 400 gives 400.
    fitted.width = std::max(minSize, std::min(window.width, roomWidth));
    fitted.height = std::max(minSize, std::min(window.height, roomHeight));
    // Tested with the fitted size at the window's own position; when it passes, x and y stay as
    // they are.
    const bool onWorkArea = window.x - frame.left >= workArea.x && window.y - frame.top >= workArea.y &&
                            window.x + fitted.width + frame.right <= workArea.x + workArea.width &&
                            window.y + fitted.height + frame.bottom <= workArea.y + workArea.height;
    if (!onWorkArea) {
        // When the window outgrows the room the offset is 0, putting the frame's left edge on the
        // work area's left edge.
        fitted.x = workArea.x + frame.left + std::max(0, roomWidth - fitted.width) / 2;
        fitted.y = workArea.y + frame.top + std::max(0, roomHeight - fitted.height) / 2;
    }
    return fitted;
}

}  // namespace pimlib
