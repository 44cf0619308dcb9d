/*
 * Turns SDL keyboard input into PC keys along two separate paths that keep no state between calls.
 * Key presses are looked up by keycode in a fixed table, while text input is decoded from UTF-8
 * and converted to CP437 one character at a time. Control characters are dropped from the text
 * path, so that Enter or Tab is not reported twice.
 */
#include "frontends/sdl/sdl_keys.h"

#include <array>

#include "frontends/common/device_switches.h"
#include "frontends/common/pc_keys.h"
#include "platform/cp437.h"

namespace kiertola::frontends::sdl {

namespace {

namespace scan = platform::scan;

struct KeyPressMapping {
    // SDL's keycode, which follows the keyboard layout, not the physical scancode.
    SDL_Keycode code;
    platform::Key key;
};

// Modifier keys held with these do not change them: the program knows only
// the plain keys.
constexpr std::array<KeyPressMapping, 27> kKeyPresses = {{
    {SDLK_RETURN, {13, scan::Enter}},
    {SDLK_KP_ENTER, {13, scan::Enter}},
    {SDLK_BACKSPACE, {8, scan::Backspace}},
    {SDLK_ESCAPE, {27, scan::Escape}},
    {SDLK_F1, extendedKey(scan::F1)},
    {SDLK_F2, extendedKey(scan::F2)},
    {SDLK_F3, extendedKey(scan::F3)},
    {SDLK_F4, extendedKey(scan::F4)},
    {SDLK_F5, extendedKey(scan::F5)},
    {SDLK_F6, extendedKey(scan::F6)},
    {SDLK_F7, extendedKey(scan::F7)},
    {SDLK_F8, extendedKey(scan::F8)},
    {SDLK_F9, extendedKey(scan::F9)},
    {SDLK_F10, extendedKey(scan::F10)},
    {SDLK_F11, kManualSwitchesKey},  // the interface unit's switches
    {SDLK_F12, kReadyLineKey},
    {SDLK_UP, extendedKey(scan::Up)},
    {SDLK_DOWN, extendedKey(scan::Down)},
    {SDLK_LEFT, extendedKey(scan::Left)},
    {SDLK_RIGHT, extendedKey(scan::Right)},
    {SDLK_PAGEUP, extendedKey(scan::PageUp)},
    {SDLK_PAGEDOWN, extendedKey(scan::PageDown)},
    {SDLK_HOME, extendedKey(scan::Home)},
    {SDLK_END, extendedKey(scan::End)},
    {SDLK_INSERT, extendedKey(scan::Insert)},
    {SDLK_DELETE, extendedKey(scan::Delete)},
    {SDLK_TAB, {9, 15}},
}};

}  // namespace

std::optional<platform::Key> keyOfKeyPress(const SDL_Keysym& key) {
    for (const KeyPressMapping& mapping : kKeyPresses)
        if (mapping.code == key.sym) return mapping.key;
    return std::nullopt;
}

std::vector<platform::Key> keysOfText(std::string_view utf8) {
    std::vector<platform::Key> keys;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // The loop has no step of its own: it relies on decodeUtf8 moving i forward, also before
        // either continue.
        const long code = platform::detail::decodeUtf8(utf8, i);
        if (code < 32) continue;  // control characters come as key presses
        // For example ä, U+00E4 (228), becomes 132 in CP437. Results below 32 are dropped, so
        // keyForCharacter never gets a control code.
        const int cp437 = platform::cp437Of(static_cast<char32_t>(code));
        if (cp437 < 32) continue;
        keys.push_back(keyForCharacter(static_cast<unsigned char>(cp437)));
    }
    return keys;
}

}  // namespace kiertola::frontends::sdl
