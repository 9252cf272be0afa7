// Build step: gives the freshly linked runtime its own placeholder resources in US English, the
// program "null-null-null", the title "Brambly Program" and the icon "PROG_ICO" (a 256 x 256
// bramble berry drawn here and stored as PNG). A stand-alone copy made by the IDE adds neutral
// resources beside them, which the runtime prefers.
#include "lib/ExeResources.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kIconPixels = 256;
constexpr int kIconBits = 32;

struct SDisc {
    double x, y, radius;
    unsigned char r, g, b;
};

// A berry of drupelets with a light spot each, under two green leaves.
std::vector<unsigned char> DrawIcon() {
    std::vector<SDisc> discs = {{96, 52, 34, 60, 150, 60}, {160, 52, 34, 60, 150, 60}};
    for (int row = 0; row < 4; ++row) {
        const int count = 4 - row / 2 - (row == 3 ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            const double x = 128 + (i - (count - 1) / 2.0) * 44;
            const double y = 100 + row * 40;
            discs.push_back({x, y, 25, 92, 28, 110});
            discs.push_back({x - 8, y - 8, 7, 190, 140, 210});
        }
    }
    std::vector<unsigned char> pixels(kIconPixels * kIconPixels * 4, 0);
    for (int y = 0; y < kIconPixels; ++y)
        for (int x = 0; x < kIconPixels; ++x)
            for (const SDisc& disc : discs)
                if (std::hypot(x + 0.5 - disc.x, y + 0.5 - disc.y) <= disc.radius) {
                    unsigned char* pixel = &pixels[(y * kIconPixels + x) * 4];
                    pixel[0] = disc.r;
                    pixel[1] = disc.g;
                    pixel[2] = disc.b;
                    pixel[3] = 255;
                }
    return pixels;
}

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <runtime executable>\n", argv[0]);
        return 2;
    }
    const std::vector<unsigned char> pixels = DrawIcon();
    std::string png;
    if (!stbi_write_png_to_func(AppendBytes, &png, kIconPixels, kIconPixels, 4, pixels.data(), kIconPixels * 4)) {
        std::fprintf(stderr, "cannot encode the icon\n");
        return 1;
    }
    lib::CResourceUpdate update;
    const bool written =
        update.Begin(argv[1]) && update.Update(lib::RT_RCDATA, "PROG_ASM", lib::LanguageEnglishUs, "null-null-null") &&
        update.Update(lib::RT_RCDATA, "PROG_NAME", lib::LanguageEnglishUs, "Brambly Program") &&
        update.Update(lib::RT_GROUP_ICON, "PROG_ICO", lib::LanguageEnglishUs,
                      lib::MakeIconGroup(static_cast<std::uint32_t>(png.size()), kIconPixels, kIconBits)) &&
        update.Update(lib::RT_ICON, 1, lib::LanguageEnglishUs, png) && update.End();
    if (!written) {
        std::fprintf(stderr, "cannot write the resources of %s\n", argv[1]);
        return 1;
    }
    return 0;
}
