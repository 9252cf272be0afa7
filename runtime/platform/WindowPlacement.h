// Where a window goes on the screen: it fits the screen's work area together with the frame that
// the window manager puts around it, so that its title bar and its buttons can be reached.
#pragma once

namespace pimlib {

// A window's client area, or a screen's work area, in screen pixels.
struct SScreenBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// The frame around a window's client area: title bar and borders, in pixels.
struct SFrameSize {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The window no larger than the work area holds beside its frame (but at least minSize each
// way); where its frame would then not lie wholly on the work area, it is centred on it, its
// frame's top-left corner kept on the work area.
SScreenBox FitWindowToWorkArea(const SScreenBox& window, const SFrameSize& frame, const SScreenBox& workArea,
                               int minSize);

}  // namespace pimlib
