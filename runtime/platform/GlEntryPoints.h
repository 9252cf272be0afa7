// The eight OpenGL 2.0-4.3 functions the canvas needs beyond OpenGL 1.x, fetched once per
// process once a context is current, and the check that ends the runtime with a message box
// when the context cannot provide them.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <functional>
#include <string>
#include <vector>

namespace pimlib {

struct SGlEntryPoints {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLDISABLEIPROC disablei = nullptr;
    PFNGLENABLEIPROC enablei = nullptr;
    PFNGLBLENDFUNCIPROC blendFunci = nullptr;
    PFNGLDRAWBUFFERSPROC drawBuffers = nullptr;
    PFNGLFRAMEBUFFERTEXTUREPROC framebufferTexture = nullptr;
    PFNGLCOPYIMAGESUBDATAPROC copyImageSubData = nullptr;
};

// The process's entry points; filled by LoadGlEntryPoints.
extern SGlEntryPoints gl;

// What a context offers: its version and a test for an extension name.
struct SGlContextInfo {
    int major = 0;
    int minor = 0;
    std::function<bool(const char*)> hasExtension;
    std::function<void*(const char*)> lookUp;  // entry point by name, null when absent
};

// The major and minor number at the start of a GL_VERSION text ("4.5 (Compatibility Profile) Mesa"),
// 0.0 when it does not start with one.
void ParseGlVersion(const char* version, int& major, int& minor);

// Fills `gl` from the context and returns the names of the entry points it lacks, in fetch
// order. A function counts as present when the context's version includes it, or an extension
// that provides it under the same name is listed, and the lookup finds it (lookups alone are
// never null on Mesa).
std::vector<std::string> LoadGlEntryPoints(const SGlContextInfo& context);

// The message naming the missing functions.
std::string MissingOpenGlMessage(const std::vector<std::string>& missing);

// Fetches the entry points from the current SDL GL context; when any is missing, shows the
// message in a message box and returns false (the caller then ends the process).
bool LoadGlEntryPointsOrTell();

}  // namespace pimlib
