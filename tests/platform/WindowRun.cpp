// The window-test harness: real platform, compiled BASIC, PNG pictures of the canvas.
#include "tests/platform/WindowRun.h"

#include "tests/runtime/BasicProgram.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>

namespace pimlib {

// Counts the call, then pushes SDL_QUIT so the event loop sees a close. It then throws
// SQuitRequested to unwind the running program at once; the push has to come first, since nothing
// after the throw runs.
void CTestPlatform::Quit() {
    ++quitCalls;
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    throw SQuitRequested{};
}

// Gives the pixel as decimal "r,g,b,a", or "outside" off the picture. Rows are stored one after
// another at 4 bytes a pixel: (2,1) in a 10-wide picture starts at byte (10+2)*4 = 48.
std::string SPicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return "outside";
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

SPicture DecodePng(const std::string& png) {
    SPicture picture;
    int channels = 0;
    // Asking for 4 channels makes stb hand back RGBA whatever the file holds; a PNG that fails to
    // decode yields an empty picture.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                            &picture.width, &picture.height, &channels, 4);
    if (pixels == nullptr) return {};
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return picture;
}

std::string EncodePng(const SPicture& picture) {
    std::string png;
    // stb may write the PNG in several chunks; the callback appends each one to png. The row
    // stride is width*4.
    stbi_write_png_to_func([](void* context, void* data,
                              int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &png, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4);
    return png;
}

SWindowRun::SWindowRun(const std::string& source, const std::string& folder) {
    EXPECT_TRUE(machine->LoadProgramFromString(CompileBasic(source, folder)));
}

SPicture SWindowRun::Picture() {
    std::string png;
    platform->Screenshot(0, 0, platform->GetWidth(), platform->GetHeight(), png);
    return DecodePng(png);
}

std::string TestFolder(const std::string& name) {
    // Clears what an earlier run left, so each test starts with an empty folder.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / ("brambly-gfx-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace pimlib
