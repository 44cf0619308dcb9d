/*
 * Turns the script's text into a list of ScriptLine records without carrying anything out.
 * parseScript cuts the text into lines, trims them and chooses by the first word; quoted and
 * keyByName read the arguments. The first bad line stops it with a message that gives its number,
 * so a caller gets either the full list or an error. Text to wait for and text to type become
 * CP437 here, the form in which HeadlessHost compares and feeds them.
 */
#include "frontends/headless/script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/cp437.h"

namespace kiertola::frontends::headless {

using platform::Key;
namespace scan = platform::scan;

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Function and cursor keys have ASCII 0 and are told apart by scan code alone. The size must match
// the entries: an unfilled one would have an empty name and match an empty argument.
constexpr std::array<NamedKey, 24> kNamedKeys = {{
    {"F1", {0, scan::F1}},         {"F2", {0, scan::F2}},         {"F3", {0, scan::F3}},
    {"F4", {0, scan::F4}},         {"F5", {0, scan::F5}},         {"F6", {0, scan::F6}},
    {"F7", {0, scan::F7}},         {"F8", {0, scan::F8}},         {"F9", {0, scan::F9}},
    {"F10", {0, scan::F10}},       {"Esc", {27, scan::Escape}},   {"Enter", {13, scan::Enter}},
    {"Space", {32, scan::Space}},  {"Backspace", {8, scan::Backspace}}, {"Up", {0, scan::Up}},
    {"Down", {0, scan::Down}},     {"Left", {0, scan::Left}},     {"Right", {0, scan::Right}},
    {"PgUp", {0, scan::PageUp}},   {"PgDn", {0, scan::PageDown}}, {"Home", {0, scan::Home}},
    {"End", {0, scan::End}},       {"Ins", {0, scan::Insert}},    {"Del", {0, scan::Delete}},
}};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower needs a value in the unsigned char range, so the bytes are cast first.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A carriage return is cut only at the end, where a CR LF line ending leaves it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// "text" with \" and \\ escapes.
std::optional<std::string> quoted(std::string_view s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        // A backslash makes the next character literal, whatever it is. Just before the closing
        // quote it stands for itself: "a\" gives a\.
        if (s[i] == '\\' && i + 2 < s.size()) {
            ++i;
        } else if (s[i] == '"') {
            return std::nullopt;
        }
        out += s[i];
    }
    return out;
}

// The ports a device line can name.
bool isDeviceName(std::string_view word) {
    // Names are matched exactly, in lower case; com5 is taken as an unknown command.
    return word == "lpt" || (word.size() == 4 && word.substr(0, 3) == "com" && word[3] >= '1' && word[3] <= '4');
}

}  // namespace

std::optional<Key> keyByName(std::string_view name) {
    // Names are tried before characters and ignore case, but single characters keep theirs: f1 is
    // the function key, while a and A give different keys.
    for (const NamedKey& named : kNamedKeys)
        if (equalIgnoringCase(named.name, name)) return named.key;
    const std::string character = platform::toCp437(name);
    // A lone ? after conversion is accepted only if the name was ? itself; otherwise the key is
    // unknown.
    if (character.size() == 1 && (character != "?" || name == "?"))
        return keyForCharacter(static_cast<unsigned char>(character[0]));
    return std::nullopt;
}

std::variant<std::vector<ScriptLine>, std::string> parseScript(std::string_view text) {
    std::vector<ScriptLine> lines;
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Blank and comment lines count too, so the number in a message matches the text.
        ++number;
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto space = line.find_first_of(" \t");
        const std::string_view command = line.substr(0, space);
        const std::string_view argument = space == std::string_view::npos ? std::string_view{} : trim(line.substr(space));
        const auto error = [&](std::string_view what) {
            return "script line " + std::to_string(number) + ": " + std::string(what);
        };
        ScriptLine parsed;
        parsed.lineNumber = number;
        if (command == "wait") {
            const auto wanted = quoted(argument);
            // Every row contains the empty text, so such a wait would be met at once.
            if (!wanted || wanted->empty()) return error("wait needs a quoted, non-empty text");
            parsed.kind = ScriptLine::Kind::Wait;
            parsed.text = platform::toCp437(*wanted);
        } else if (command == "key") {
            const auto key = keyByName(argument);
            if (!key) return error("unknown key '" + std::string(argument) + "'");
            parsed.kind = ScriptLine::Kind::Key;
            parsed.keys.push_back(*key);
        } else if (command == "type") {
            parsed.kind = ScriptLine::Kind::Type;
            for (const char c : platform::toCp437(argument)) parsed.keys.push_back(keyForCharacter(static_cast<unsigned char>(c)));
            // Enter always follows: type ab gives a, b, Enter, and type alone gives just Enter.
            parsed.keys.push_back(keyForCharacter(13));
        } else if (command == "sleep") {
            double seconds = -1;
            const auto [ptr, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
            // The whole argument must be a number, so 5s fails. !(seconds >= 0) also catches NaN,
            // which a plain seconds < 0 would let through.
            if (ec != std::errc{} || ptr != argument.data() + argument.size() || !(seconds >= 0) || seconds > 1e7)
                return error("sleep needs a number of seconds");
            parsed.kind = ScriptLine::Kind::Sleep;
            parsed.milliseconds = std::lround(seconds * 1000.0);
        } else if (isDeviceName(command)) {
            parsed.kind = ScriptLine::Kind::DeviceCommand;
            // Rejoined with one space, whatever stood between. The argument is not checked until
            // the run reaches the line.
            parsed.text = std::string(command) + ' ' + std::string(argument);
        } else if (command == "dump" || command == "png" || command == "colors" || command == "devices") {
            if (argument.empty()) return error(std::string(command) + " needs a file name");
            parsed.kind = command == "dump"      ? ScriptLine::Kind::Dump
                          : command == "png"     ? ScriptLine::Kind::Png
                          : command == "devices" ? ScriptLine::Kind::Devices
                                                 : ScriptLine::Kind::Colors;
            parsed.text = std::string(argument);
        } else {
            return error("unknown command '" + std::string(command) + "'");
        }
        lines.push_back(std::move(parsed));
    }
    return lines;
}

}  // namespace kiertola::frontends::headless
