#pragma once
// The headless frontend's script: what a tester types and looks at.
//
//   wait "text"   run until the text is on the screen (fails after a virtual hour)
//   key K         one key: a character, or F1..F10, Esc, Enter, Space, Backspace,
//                 Up, Down, Left, Right, PgUp, PgDn, Home, End, Ins, Del
//   type TEXT     the characters of TEXT, then Enter
//   sleep S       let S virtual seconds pass
//   dump FILE     the 80 x 25 text as a person sees it, UTF-8
//   png FILE      the screen as a picture
//   colors FILE   one line per row, two hex digits per cell: foreground, background
//   devices FILE  the devices' state, "name value" lines
//   lpt ..., com1 ... com4 ...
//                 a command to the device on that port ("lpt manual off")
//
// Blank lines and lines starting with # are ignored.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontends/common/pc_keys.h"
#include "platform/keyboard.h"

namespace kiertola::frontends::headless {

struct ScriptLine {
    enum class Kind { Wait, Key, Type, Sleep, Dump, Png, Colors, Devices, DeviceCommand };
    Kind kind = Kind::Wait;
    int lineNumber = 0;
    std::string text;                 // Wait: CP437 text; Dump, Png, Colors, Devices: the file; DeviceCommand: the line
    std::vector<platform::Key> keys;  // Key, Type
    long milliseconds = 0;            // Sleep
};

// The script, or a message naming the line that is wrong.
std::variant<std::vector<ScriptLine>, std::string> parseScript(std::string_view text);

// A key by its script name, or a single character given in UTF-8.
std::optional<platform::Key> keyByName(std::string_view name);

// The key the PC keyboard gives for a CP437 character (shared by every frontend).
using frontends::keyForCharacter;

}  // namespace kiertola::frontends::headless
