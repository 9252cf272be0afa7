// Key texts from SDL key codes and typed character codes.
#include "runtime/platform/KeyTexts.h"

#include <gtest/gtest.h>

namespace pimlib {
namespace {

TEST(KeyTextsTest, PressedKeysGiveTheirNamesOrNothing) {
    const struct {
        SDL_Keycode key;
        Uint16 modifiers;
        std::string text;
    } cases[] = {
        {SDLK_DELETE, KMOD_NONE, "VK_DELETE"},
        {SDLK_F10, KMOD_NONE, "VK_F10"},
        {SDLK_PAGEUP, KMOD_NONE, "VK_PAGE_UP"},
        {SDLK_RCTRL, KMOD_RCTRL, "VK_CONTROL"},
        {SDLK_LALT, KMOD_LALT, "VK_ALT"},
        {SDLK_RETURN, KMOD_NONE, "VK_ENTER"},
        {SDLK_KP_ENTER, KMOD_LCTRL, "VK_CONTROL_ENTER"},
        {SDLK_BACKSPACE, KMOD_NONE, "VK_BACKSPACE"},
        {SDLK_TAB, KMOD_NONE, "VK_TAB"},
        {SDLK_ESCAPE, KMOD_NONE, "VK_ESCAPE"},
        {SDLK_a, KMOD_NONE, ""},               // typed letters arrive as text input
        {SDLK_a, KMOD_LCTRL, "\x01"},          // Ctrl+A types character 1
        {SDLK_h, KMOD_RCTRL, "VK_BACKSPACE"},  // Ctrl+H types character 8
        {SDLK_a, KMOD_LCTRL | KMOD_LALT, ""},
        {SDLK_LSHIFT, KMOD_LSHIFT, ""},
        // Alt with a control-character key types nothing; Alt with a named key still names it.
        {SDLK_RETURN, KMOD_LALT, ""},
        {SDLK_BACKSPACE, KMOD_RALT, ""},
        {SDLK_LEFT, KMOD_LALT, "VK_LEFT"},
        // The keypad navigates with Num Lock off and types digits (as text input) with it on.
        {SDLK_KP_4, KMOD_NONE, "VK_LEFT"},
        {SDLK_KP_9, KMOD_NONE, "VK_PAGE_UP"},
        {SDLK_KP_PERIOD, KMOD_NONE, "VK_DELETE"},
        {SDLK_KP_4, KMOD_NUM, ""},
    };
    for (const auto& c : cases) {
        SDL_Keysym key{};
        key.sym = c.key;
        key.mod = c.modifiers;
        EXPECT_EQ(KeyDownText(key), c.text) << SDL_GetKeyName(c.key);
    }
}

TEST(KeyTextsTest, TypedCharactersAreOneByteExceptTheControlKeys) {
    EXPECT_EQ(CharacterKeyText('a'), "a");
    EXPECT_EQ(CharacterKeyText(0xE9), "\xE9");
    EXPECT_EQ(CharacterKeyText(13), "VK_ENTER");
    EXPECT_EQ(CharacterKeyText(10), "VK_CONTROL_ENTER");
    EXPECT_EQ(CharacterKeyText(27), "VK_ESCAPE");
}

}  // namespace
}  // namespace pimlib
