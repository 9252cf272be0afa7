// Which OpenGL entry points a context lacks, judged from its version and extensions, and the
// message that names them.
#include "runtime/platform/GlEntryPoints.h"

#include <gtest/gtest.h>

#include <set>

namespace pimlib {
namespace {

// hasExtension answers from the given set. lookUp gives the address of one shared int for every
// name except those in absent, which give null.
SGlContextInfo Context(int major, int minor, std::set<std::string> extensions = {}, std::set<std::string> absent = {}) {
    SGlContextInfo context;
    context.major = major;
    context.minor = minor;
    context.hasExtension = [extensions](const char* name) { return extensions.count(name) != 0; };
    // Being static, the address outlives this call and is never null, so every name not in absent
    // counts as found.
    static int entry;
    context.lookUp = [absent](const char* name) -> void* { return absent.count(name) != 0 ? nullptr : &entry; };
    return context;
}

using Names = std::vector<std::string>;

TEST(GlEntryPointsTest, ReadsTheVersionAtTheStartOfTheVersionText) {
    const struct {
        const char* text;
        int major, minor;
    } cases[] = {{"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5},
                 {"3.1.0 NVIDIA", 3, 1},
                 {"OpenGL ES 3.2", 0, 0},
                 {"", 0, 0},
                 {nullptr, 0, 0},
                 {"4.", 0, 0}};
    for (const auto& c : cases) {
        int major = -1, minor = -1;
        ParseGlVersion(c.text, major, minor);
        // major * 10 + minor checks both numbers in one expectation. Text that does not start with
        // digits, null, or a version missing its minor number all turn both -1 starting values
        // into 0.
        EXPECT_EQ(major * 10 + minor, c.major * 10 + c.minor) << (c.text ? c.text : "null");
    }
}

TEST(GlEntryPointsTest, AFunctionIsMissingUnlessItsVersionOrExtensionIsThere) {
    EXPECT_EQ(LoadGlEntryPoints(Context(4, 5)), Names{});
    // At 3.1 exactly these three names are reported, in this fixed order.
    EXPECT_EQ(LoadGlEntryPoints(Context(3, 1)), (Names{"glBlendFunci", "glFramebufferTexture", "glCopyImageSubData"}));
    EXPECT_EQ(LoadGlEntryPoints(Context(4, 2, {"GL_ARB_copy_image"})), Names{});
    // At 2.1 with only this extension, these five names are reported.
    EXPECT_EQ(LoadGlEntryPoints(Context(2, 1, {"GL_ARB_framebuffer_object"})),
              (Names{"glDisablei", "glEnablei", "glBlendFunci", "glFramebufferTexture", "glCopyImageSubData"}));
    // Version 4.6 covers every function, yet a name that lookUp cannot find is still reported. Its
    // pointer in gl stays null while the found ones are set.
    EXPECT_EQ(LoadGlEntryPoints(Context(4, 6, {}, {"glEnablei"})), Names{"glEnablei"});
    EXPECT_EQ(gl.enablei, nullptr);
    EXPECT_NE(gl.disablei, nullptr);
}

TEST(GlEntryPointsTest, TheMessageListsEachMissingFunction) {
    // After a blank line the message lists each missing name on its own line, prefixed with an
    // asterisk.
    EXPECT_EQ(MissingOpenGlMessage({"glBlendFunci", "glCopyImageSubData"}),
              "Sorry, but your computer seems very old. It needs to be compatible at least with OpenGL 3.2. Updating "
              "your video adapter drivers might help. The following required OpenGL methods are not supported on your "
              "system:\n\n* glBlendFunci\n* glCopyImageSubData\n");
}

}  // namespace
}  // namespace pimlib
