#pragma once
// The keys as the PC keyboard puts them in the BIOS buffer, shared by every
// frontend so that a script, a window and a terminal give the program the same
// bytes for the same key.

#include "platform/keyboard.h"

namespace kiertola::frontends {

// The key the PC keyboard gives for a CP437 character (its scan code where the
// program might look at it: Enter, Backspace, Esc, Space).
platform::Key keyForCharacter(unsigned char cp437);

// The extended keys: ASCII 0 and the scan code.
constexpr platform::Key extendedKey(std::uint8_t scanCode) { return platform::Key{0, scanCode}; }

}  // namespace kiertola::frontends
