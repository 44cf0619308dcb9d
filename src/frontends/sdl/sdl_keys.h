#pragma once
// The PC keys of a window's key events. Characters (letters, digits, the
// Finnish letters, punctuation) come from SDL's text input, so the person's
// keyboard layout decides them; the keys that type no character (Enter,
// Backspace, Esc, F1 to F10, arrows, page keys) come from key presses.

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace kiertola::frontends::sdl {

// The key of a key press, or nothing when the key types a character (that
// arrives as text input) or has no PC counterpart the program knows.
std::optional<platform::Key> keyOfKeyPress(const SDL_Keysym& key);

// The keys of a text input event (UTF-8): one per character CP437 holds;
// characters it cannot hold are dropped.
std::vector<platform::Key> keysOfText(std::string_view utf8);

}  // namespace kiertola::frontends::sdl
