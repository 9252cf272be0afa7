// The texts the program's OnKeyboard handler receives: "VK_..." names for the editing,
// navigation, function and modifier keys, and one byte of the active code page for a typed
// character.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <string>

namespace pimlib {

// The text of a typed character code: "VK_BACKSPACE" (8), "VK_TAB" (9), "VK_CONTROL_ENTER" (10),
// "VK_ENTER" (13), "VK_ESCAPE" (27), otherwise the byte itself.
std::string CharacterKeyText(unsigned char code);

// The text of a pressed key, empty when the key gives none (letters, digits and other typed
// characters arrive as text input). Includes the keypad's navigation keys when Num Lock is off
// and the keys that type control characters: Backspace, Tab, Enter (Ctrl+Enter), Escape and Ctrl
// with a letter, none of them with Alt alone.
std::string KeyDownText(const SDL_Keysym& key);

}  // namespace pimlib
