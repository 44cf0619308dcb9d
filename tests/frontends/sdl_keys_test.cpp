/*
 * Checks the two ways SDL input becomes the program's keys. Key presses go through keyOfKeyPress,
 * which answers for keys that type no character and returns nothing for the others. Typed
 * characters go through keysOfText instead, which turns UTF-8 text into CP437 keys. The split
 * keeps a letter from arriving twice, once as a press and once as text.
 */
#include "frontends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace kiertola::frontends::sdl {
namespace {

namespace scan = platform::scan;
using platform::Key;

// The scancode is looked up from the key code, so the two fields agree as they would in a real
// event.
SDL_Keysym keysym(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = code;
    key.scancode = SDL_GetScancodeFromKey(code);
    key.mod = modifiers;
    return key;
}

// A failed ASSERT leaves only this helper: the empty optional is not read, and the caller goes on
// with its next case.
void expectKey(const std::optional<Key>& actual, Key expected, const char* name) {
    ASSERT_TRUE(actual.has_value()) << name;
    EXPECT_EQ(actual->ascii, expected.ascii) << name;
    EXPECT_EQ(actual->scan, expected.scan) << name;
}

TEST(SdlKeys, KeysThatTypeNoCharacterComeAsTheBiosGivesThem) {
    struct Case {
        const char* name;
        SDL_Keycode code;
        Key expected;
    };
    // Keys with a control code carry it as ascii (Enter 13, Tab 9). The others have ascii 0 and
    // are told apart by the scan code alone.
    const Case cases[] = {
        {"Enter", SDLK_RETURN, {13, 28}},          {"keypad Enter", SDLK_KP_ENTER, {13, 28}},
        {"Backspace", SDLK_BACKSPACE, {8, 14}},    {"Esc", SDLK_ESCAPE, {27, 1}},
        {"F1", SDLK_F1, {0, scan::F1}},            {"F2", SDLK_F2, {0, scan::F2}},
        {"F3", SDLK_F3, {0, scan::F3}},            {"F4", SDLK_F4, {0, scan::F4}},
        {"F5", SDLK_F5, {0, scan::F5}},            {"F6", SDLK_F6, {0, scan::F6}},
        {"F7", SDLK_F7, {0, scan::F7}},            {"F8", SDLK_F8, {0, scan::F8}},
        {"F9", SDLK_F9, {0, scan::F9}},            {"F10", SDLK_F10, {0, 68}},
        {"Up", SDLK_UP, {0, 72}},                  {"Down", SDLK_DOWN, {0, 80}},
        {"Left", SDLK_LEFT, {0, 75}},              {"Right", SDLK_RIGHT, {0, 77}},
        {"PgUp", SDLK_PAGEUP, {0, 73}},            {"PgDn", SDLK_PAGEDOWN, {0, 81}},
        {"Home", SDLK_HOME, {0, 71}},              {"End", SDLK_END, {0, 79}},
        {"Insert", SDLK_INSERT, {0, 82}},          {"Delete", SDLK_DELETE, {0, 83}},
        {"Tab", SDLK_TAB, {9, 15}},
        {"F11: the manual switches", SDLK_F11, {0, 133}}, {"F12: the ready line", SDLK_F12, {0, 134}},
    };
    for (const Case& c : cases) expectKey(keyOfKeyPress(keysym(c.code)), c.expected, c.name);
    // A key held with Shift is still the key the program knows.
    expectKey(keyOfKeyPress(keysym(SDLK_F10, KMOD_LSHIFT)), {0, scan::F10}, "Shift+F10");
}

TEST(SdlKeys, KeysThatTypeCharactersAreLeftToTextInput) {
    // Shift and Caps Lock are in the list too: pressed alone they must give no key.
    for (const SDL_Keycode code : {SDLK_a, SDLK_z, SDLK_0, SDLK_9, SDLK_SPACE, SDLK_PERIOD, SDLK_LSHIFT, SDLK_CAPSLOCK})
        EXPECT_FALSE(keyOfKeyPress(keysym(code)).has_value()) << SDL_GetKeyName(code);
}

TEST(SdlKeys, TextBecomesCp437CharactersWithTheFinnishLetters) {
    struct Case {
        const char* utf8;
        std::vector<std::uint8_t> ascii;
    };
    // The result is counted in characters, not bytes: "häät" is six bytes of UTF-8 but four keys.
    // A control character such as \x01 is dropped like one that CP437 lacks.
    const Case cases[] = {
        {"a", {'a'}},
        {"Z", {'Z'}},
        {"7", {'7'}},
        {"-.", {'-', '.'}},
        {"ä", {0x84}},
        {"ö", {0x94}},
        {"å", {0x86}},
        {"Ä", {0x8E}},
        {"Ö", {0x99}},
        {"Å", {0x8F}},
        {"häät", {'h', 0x84, 0x84, 't'}},
        {"€x", {'x'}},  // no CP437 character: dropped
        {"\x01q", {'q'}},
    };
    for (const Case& c : cases) {
        const auto keys = keysOfText(c.utf8);
        // Asserted before the loop, which uses one index for both lists.
        ASSERT_EQ(keys.size(), c.ascii.size()) << c.utf8;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].ascii, c.ascii[i]) << c.utf8;
            EXPECT_FALSE(keys[i].extended()) << c.utf8;
        }
    }
    const auto space = keysOfText(" ");
    ASSERT_EQ(space.size(), 1u);
    EXPECT_EQ(space[0].scan, scan::Space);
}

}  // namespace
}  // namespace kiertola::frontends::sdl
