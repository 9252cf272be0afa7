// Key texts from SDL key codes.
#include "runtime/platform/KeyTexts.h"

#include <map>

namespace pimlib {

// Only these five codes get names, and Ctrl with a letter reaches them too: Ctrl+H gives
// VK_BACKSPACE, Ctrl+I VK_TAB, Ctrl+J VK_CONTROL_ENTER and Ctrl+M VK_ENTER; every other code comes
// back as its single byte.
std::string CharacterKeyText(unsigned char code) {
    switch (code) {
        case 8:
            return "VK_BACKSPACE";
        case 9:
            return "VK_TAB";
        case 10:
            return "VK_CONTROL_ENTER";
        case 13:
            return "VK_ENTER";
        case 27:
            return "VK_ESCAPE";
        default:
            return std::string(1, static_cast<char>(code));
    }
}

std::string KeyDownText(const SDL_Keysym& key) {
    static const std::map<SDL_Keycode, std::string> kNamedKeys = {
        {SDLK_LCTRL, "VK_CONTROL"}, {SDLK_RCTRL, "VK_CONTROL"},  {SDLK_LALT, "VK_ALT"},
        {SDLK_RALT, "VK_ALT"},      {SDLK_PAGEUP, "VK_PAGE_UP"}, {SDLK_PAGEDOWN, "VK_PAGE_DOWN"},
        {SDLK_END, "VK_END"},       {SDLK_HOME, "VK_HOME"},      {SDLK_LEFT, "VK_LEFT"},
        {SDLK_UP, "VK_UP"},         {SDLK_RIGHT, "VK_RIGHT"},    {SDLK_DOWN, "VK_DOWN"},
        {SDLK_INSERT, "VK_INSERT"}, {SDLK_DELETE, "VK_DELETE"},  {SDLK_F1, "VK_F1"},
        {SDLK_F2, "VK_F2"},         {SDLK_F3, "VK_F3"},          {SDLK_F4, "VK_F4"},
        {SDLK_F5, "VK_F5"},         {SDLK_F6, "VK_F6"},          {SDLK_F7, "VK_F7"},
        {SDLK_F8, "VK_F8"},         {SDLK_F9, "VK_F9"},          {SDLK_F10, "VK_F10"},
        {SDLK_F11, "VK_F11"},       {SDLK_F12, "VK_F12"},
    };
    // With Num Lock off the keypad's digits and point are the navigation and editing keys.
    static const std::map<SDL_Keycode, std::string> kKeypadNavigation = {
        {SDLK_KP_7, "VK_HOME"},   {SDLK_KP_8, "VK_UP"},          {SDLK_KP_9, "VK_PAGE_UP"}, {SDLK_KP_4, "VK_LEFT"},
        {SDLK_KP_6, "VK_RIGHT"},  {SDLK_KP_1, "VK_END"},         {SDLK_KP_2, "VK_DOWN"},    {SDLK_KP_3, "VK_PAGE_DOWN"},
        {SDLK_KP_0, "VK_INSERT"}, {SDLK_KP_PERIOD, "VK_DELETE"},
    };
    // Named keys are looked up before any modifier test, so the Ctrl and Alt keys themselves and
    // the function keys give their names whatever else is held.
    if (auto named = kNamedKeys.find(key.sym); named != kNamedKeys.end()) return named->second;
    // With Num Lock on, the keypad digits skip this lookup and end up with no text here; they
    // arrive as text input.
    if ((key.mod & KMOD_NUM) == 0)
        if (auto navigation = kKeypadNavigation.find(key.sym); navigation != kKeypadNavigation.end())
            return navigation->second;

    const bool control = (key.mod & KMOD_CTRL) != 0;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    // Alt with a key that types a control character is a system key combination: it types nothing.
    if (alt && !control) return {};
    switch (key.sym) {
        case SDLK_BACKSPACE:
            return CharacterKeyText(8);
        case SDLK_TAB:
            return CharacterKeyText(9);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return CharacterKeyText(control ? 10 : 13);
        case SDLK_ESCAPE:
            return CharacterKeyText(27);
        // Falling through leaves only Ctrl with a letter: SDLK_a to SDLK_z are the lowercase
        // letter codes, so Ctrl+C gives 'c' − 'a' + 1 = 3, sent as the byte 3.
        default:
            break;
    }
    // Ctrl with a letter types the control character of that letter (Ctrl+A is 1).
    if (control && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z)
        return CharacterKeyText(static_cast<unsigned char>(key.sym - SDLK_a + 1));
    // This covers plain letters, digits and Ctrl+Alt with a letter, none of which gives text here.
    return {};
}

}  // namespace pimlib
