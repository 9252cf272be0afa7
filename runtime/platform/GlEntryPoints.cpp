// Fetching the OpenGL 3.x entry points of the canvas and the missing-OpenGL message.
#include "runtime/platform/GlEntryPoints.h"

#include "runtime/platform/StartupWork.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace pimlib {

// Every member stays null until LoadGlEntryPoints runs; after it, a member is null exactly when
// its name is in the returned list, since each of the eight members has one requirement below.
SGlEntryPoints gl;

namespace {

// Each entry point with the version that made it core and the extension (if any) that
// provides it under the same name on older contexts.
struct SRequirement {
    const char* name;
    int major, minor;
    const char* extension;
    void (*store)(void* entry);
};

// One instance per member gives the table a plain function pointer to call, and decltype makes the
// cast produce that member's own PFN type, so each entry is stored with its exact signature.
template <auto Member>
void Store(void* entry) {
    gl.*Member = reinterpret_cast<std::remove_reference_t<decltype(gl.*Member)>>(entry);
}

// Entries are fetched in this order, which is also the order of the names in the missing list; an
// entry without an extension is accepted on the context's version alone.
const SRequirement kRequirements[] = {
    {"glGenFramebuffers", 3, 0, "GL_ARB_framebuffer_object", Store<&SGlEntryPoints::genFramebuffers>},
    {"glBindFramebuffer", 3, 0, "GL_ARB_framebuffer_object", Store<&SGlEntryPoints::bindFramebuffer>},
    {"glDisablei", 3, 0, nullptr, Store<&SGlEntryPoints::disablei>},
    {"glEnablei", 3, 0, nullptr, Store<&SGlEntryPoints::enablei>},
    {"glBlendFunci", 4, 0, nullptr, Store<&SGlEntryPoints::blendFunci>},
    {"glDrawBuffers", 2, 0, nullptr, Store<&SGlEntryPoints::drawBuffers>},
    {"glFramebufferTexture", 3, 2, nullptr, Store<&SGlEntryPoints::framebufferTexture>},
    {"glCopyImageSubData", 4, 3, "GL_ARB_copy_image", Store<&SGlEntryPoints::copyImageSubData>},
};

}  // namespace

// Both numbers are written only at the end, so any text that does not start with digits, a point
// and digits leaves 0.0; "4.5 (Compatibility Profile)" gives 4 and 5 because strtol stops at the
// space, while "4" or "OpenGL ES 3.2" gives 0.0.
void ParseGlVersion(const char* version, int& major, int& minor) {
    major = minor = 0;
    if (version == nullptr) return;
    char* end = nullptr;
    const long parsedMajor = std::strtol(version, &end, 10);
    if (end == version || *end != '.') return;
    const char* minorText = end + 1;
    const long parsedMinor = std::strtol(minorText, &end, 10);
    if (end == minorText) return;
    major = static_cast<int>(parsedMajor);
    minor = static_cast<int>(parsedMinor);
}

std::vector<std::string> LoadGlEntryPoints(const SGlContextInfo& context) {
    std::vector<std::string> missing;
    for (const SRequirement& requirement : kRequirements) {
        // Major is compared first, then minor: a 3.1 context lacks glFramebufferTexture (3.2), and
        // with no extension listed for it, that name ends up missing.
        const bool inVersion = context.major > requirement.major ||
                               (context.major == requirement.major && context.minor >= requirement.minor);
        const bool byExtension = requirement.extension != nullptr && context.hasExtension(requirement.extension);
        // The lookup is made only when version or extension vouches for the name, because a lookup
        // on its own can return a pointer for a function the context does not have.
        void* entry = (inVersion || byExtension) ? context.lookUp(requirement.name) : nullptr;
        requirement.store(entry);
        if (entry == nullptr) missing.emplace_back(requirement.name);
    }
    return missing;
}

std::string MissingOpenGlMessage(const std::vector<std::string>& missing) {
    std::string message =
        "Sorry, but your computer seems very old. It needs to be compatible at least with OpenGL 3.2. "
        "Updating your video adapter drivers might help. The following required OpenGL methods are not "
        "supported on your system:\n\n";
    for (const std::string& name : missing) message += "* " + name + "\n";
    return message;
}

bool LoadGlEntryPointsOrTell() {
    SGlContextInfo context;
    // A null version text parses as 0.0, so every version test fails and only the listed
    // extensions can still supply entries.
    ParseGlVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)), context.major, context.minor);
    context.hasExtension = [](const char* name) { return SDL_GL_ExtensionSupported(name) == SDL_TRUE; };
    context.lookUp = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    const std::vector<std::string> missing = LoadGlEntryPoints(context);
    if (missing.empty()) return true;
    const std::string message = MissingOpenGlMessage(missing);
    // Also on the error output: without a display no box can show (and SDL does not always say so).
    std::fputs(message.c_str(), stderr);
    AwaitStartupWork();  // SDL forks to show the box
    // No parent window is given, so the box stands alone.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), nullptr);
    return false;
}

}  // namespace pimlib
