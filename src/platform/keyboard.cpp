/*
 * Holds keys in a ring buffer between the frontend, which pushes them, and the program, which
 * reads them, and builds line and number input on top. When the buffer is empty, the checks and
 * reads call the host's poll, and that call is the frontend's chance to push a key. readLine
 * collects and echoes characters, and the parsers then accept or refuse the whole line.
 */
#include "platform/keyboard.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/host.h"
#include "platform/video.h"

namespace kiertola::platform {

bool Keyboard::keyPressed() {
    // Keys already waiting are reported without a poll, so the host gets no turn until they are
    // read.
    if (!empty()) return true;
    host_.poll(PollReason::KeyCheck);
    return !empty();
}

bool Keyboard::pacedKeyPressed(StepPace pace) {
    if (!empty()) return true;
    host_.poll(pace == StepPace::TestMode ? PollReason::TestStepKeyCheck : PollReason::PacedKeyCheck);
    return !empty();
}

std::optional<Key> Keyboard::peekKey() const {
    if (pendingScan_ || count_ == 0) return std::nullopt;
    return buffer_[first_];
}

char Keyboard::readKey() {
    if (pendingScan_) {
        // The second half of an extended key comes before any buffered key, so a caller that got 0
        // must read once more.
        const std::uint8_t scanCode = *pendingScan_;
        pendingScan_.reset();
        return static_cast<char>(scanCode);
    }
    while (count_ == 0) host_.poll(PollReason::KeyWait);
    const Key key = buffer_[first_];
    first_ = (first_ + 1) % kCapacity;
    --count_;
    if (key.extended()) pendingScan_ = key.scan;
    return static_cast<char>(key.ascii);
}

bool Keyboard::push(Key key) {
    if (full()) return false;
    // The free slot follows the last key and wraps: with first_ 13 and count_ 3 it is 16 % 15 = 1.
    buffer_[(first_ + count_) % kCapacity] = key;
    ++count_;
    return true;
}

void Keyboard::clear() {
    count_ = 0;
    first_ = 0;
    // A half-read extended key is dropped too; otherwise its scan code would be read as a
    // character.
    pendingScan_.reset();
}

std::string readLine(Keyboard& keyboard, Video& video) {
    constexpr std::size_t kMaxLine = 127;
    std::string line;
    video.setLineInput(true);
    for (;;) {
        const char c = keyboard.readKey();
        if (c == 0) {
            keyboard.readKey();  // the scan code of an extended key: not part of a line
            continue;
        }
        if (c == '\r') break;
        if (c == '\b') {
            if (!line.empty()) {
                line.pop_back();
                // Backspace only moves the cursor, so a blank overwrites the character and a
                // second backspace steps back again.
                video.write("\b \b");
            }
            continue;
        }
        // Past the limit, keys are neither kept nor echoed, while Enter and Backspace still work.
        // The cast keeps CP437 letters from 128 up from counting as control characters.
        if (static_cast<unsigned char>(c) < 32 || line.size() >= kMaxLine) continue;
        line += c;
        video.write(c);
    }
    video.setLineInput(false);
    video.writeLine();
    return line;
}

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<double> parseReal(const std::string& text) {
    const std::string s = trimmed(text);
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    // Digits on either side of the point are enough: ".5" and "5." pass, "." and "-" do not.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    // The first character exists, since at least one digit was found. The check above also keeps
    // out forms strtod itself would take, such as "inf" or "0x10".
    const std::string forStrtod = (s[0] == '+') ? s.substr(1) : s;
    char* end = nullptr;
    const double value = std::strtod(forStrtod.c_str(), &end);
    // Overflow gives infinity, so "1e999" is refused.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> parseInteger(const std::string& text) {
    std::string s = trimmed(text);
    // from_chars takes no leading plus, so it is removed here; the digit test then refuses "+-5".
    if (!s.empty() && s[0] == '+') {
        s.erase(0, 1);
        if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A leftover such as the x in "12x" refuses the whole text.
    if (error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    if (value < -32768 || value > 32767) return std::nullopt;
    return value;
}

std::optional<double> readRealLine(Keyboard& keyboard, Video& video) { return parseReal(readLine(keyboard, video)); }

std::optional<int> readIntegerLine(Keyboard& keyboard, Video& video) {
    return parseInteger(readLine(keyboard, video));
}

}  // namespace kiertola::platform
