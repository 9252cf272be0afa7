// Reading what a program run by the real runtime stored with SaveStringValue: the value in the
// settings file's section of the executable and title, and a pixel of a screenshot stored there.
#pragma once

#include "lib/Text.h"

#include <stb/stb_image.h>

#include <array>
#include <string>

namespace storedvalues {

inline std::string HexDecode(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), 0, 16));
    return bytes;
}

// The value stored under name by the program running as executable under title; empty when none.
inline std::string StoredValue(const std::string& settings, const std::string& executable, const std::string& title,
                               const std::string& name) {
    const std::size_t section = settings.find("[" + lib::HexEncode(executable + " " + title) + "]");
    if (section == std::string::npos) return {};
    const std::string key = "\n" + lib::HexEncode(name) + "=";
    const std::size_t entry = settings.find(key, section);
    if (entry == std::string::npos) return {};
    const std::size_t start = entry + key.size();
    return HexDecode(settings.substr(start, settings.find('\r', start) - start));
}

// The red, green and blue of a pixel of a PNG; -1 each when it cannot be read.
inline std::array<int, 3> PixelOf(const std::string& png, int x, int y) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                  static_cast<int>(png.size()), &width, &height, &channels, 3);
    std::array<int, 3> rgb = {-1, -1, -1};
    if (pixels && x < width && y < height) {
        const unsigned char* pixel = pixels + (y * width + x) * 3;
        rgb = {pixel[0], pixel[1], pixel[2]};
    }
    stbi_image_free(pixels);
    return rgb;
}

}  // namespace storedvalues
