// The real runtime for window tests: the SDL platform with its OpenGL canvas, a machine
// running compiled BASIC on it, and pictures of the canvas taken through screenshots.
#pragma once

#include "runtime/Vumo.h"
#include "runtime/platform/PimImplSdl.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pimlib {

// Ending the process would end the test: Quit posts the window's close and throws instead, which
// ends the event handler or event loop that called it.
class CTestPlatform : public CPimImplSdl {
public:
    struct SQuitRequested {};
    [[noreturn]] void Quit() override;
    bool IsDirty() const { return dirty; }
    int quitCalls = 0;
};

// An RGBA picture, first row at the top.
struct SPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    // "r,g,b,a" of one pixel, "outside" beyond the picture.
    std::string At(int x, int y) const;
};

SPicture DecodePng(const std::string& png);
std::string EncodePng(const SPicture& picture);

struct SWindowRun {
    std::shared_ptr<CTestPlatform> platform = std::make_shared<CTestPlatform>();
    std::unique_ptr<CVumo> machine = std::make_unique<CVumo>(platform);

    // Compiles and loads the BASIC source; resource references are read relative to folder.
    explicit SWindowRun(const std::string& source, const std::string& folder = ".");
    // Runs the main program only.
    bool RunMain() { return machine->Run(); }
    vm::CValue& Global(const std::string& name) { return machine->GetGlobals()[name]; }
    // The window's part of the canvas (the whole client area) as a screenshot shows it.
    SPicture Picture();
};

// A fresh, empty folder for the test's files.
std::string TestFolder(const std::string& name);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace pimlib
