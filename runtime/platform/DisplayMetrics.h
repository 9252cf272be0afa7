// What the runtime learns about the screens: the largest monitor's size (the canvas is that
// plus a margin) and the system DPI from the X resource Xft.dpi, which scales the default
// text size.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace pimlib {

// The DPI text sizes are designed for; also the DPI assumed when none is configured.
inline constexpr int kStandardDpi = 96;
// The default text size in pixels at the standard DPI; it grows with the DPI.
inline constexpr int kDefaultFontSizeAtStandardDpi = 16;

// The largest width and the largest height among the displays' bounds (taken separately);
// 0 when SDL reports none.
void LargestDisplaySize(int& width, int& height);

// The value of "Xft.dpi" in an X resource text ("Xft.dpi:\t120\n..."), 0 when absent or invalid.
int ParseXftDpi(const std::string& resources);

// The DPI the window's X display configures through Xft.dpi; 0 when it has none or the
// window is not on X11.
int ConfiguredDpi(SDL_Window* window);

}  // namespace pimlib
