// Display sizes through SDL and the X resource database read through the window's own
// X connection (libX11 is loaded at run time, as SDL itself does, so no link dependency).
#include "runtime/platform/DisplayMetrics.h"

#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <charconv>

namespace pimlib {

void LargestDisplaySize(int& width, int& height) {
    width = height = 0;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        width = std::max(width, bounds.w);
        height = std::max(height, bounds.h);
    }
}

int ParseXftDpi(const std::string& resources) {
    static const std::string kName = "Xft.dpi:";
    std::size_t line = 0;
    while (line < resources.size()) {
        std::size_t end = resources.find('\n', line);
        if (end == std::string::npos) end = resources.size();
        if (resources.compare(line, kName.size(), kName) == 0) {
            std::size_t value = line + kName.size();
            while (value < end && (resources[value] == ' ' || resources[value] == '\t')) ++value;
            double dpi = 0;
            const auto [rest, error] = std::from_chars(resources.data() + value, resources.data() + end, dpi);
            // A DPI outside this range is a broken setting, not a screen.
            if (error == std::errc() && rest != resources.data() + value && dpi >= 1 && dpi <= 10000)
                return static_cast<int>(dpi);
            return 0;
        }
        line = end + 1;
    }
    return 0;
}

int ConfiguredDpi(SDL_Window* window) {
    if (window == nullptr) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    static void* x11 = SDL_LoadObject("libX11.so.6");
    if (x11 == nullptr) return 0;
    using ResourceManagerString = char* (*)(Display*);
    auto resourceManagerString =
        reinterpret_cast<ResourceManagerString>(SDL_LoadFunction(x11, "XResourceManagerString"));
    if (resourceManagerString == nullptr) return 0;
    const char* resources = resourceManagerString(info.info.x11.display);
    return resources != nullptr ? ParseXftDpi(resources) : 0;
}

}  // namespace pimlib
