#pragma once
// The PC keyboard as the BIOS offers it: a small buffer of keys, each an
// ASCII byte and a scan code. An extended key (function keys, arrows, page
// keys) has ASCII 0; reading it gives 0 first and the scan code at the next read.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kiertola::platform {

class Host;
class Video;

// How a tracking step is paced where it may wait (see PollReason).
enum class StepPace { RealTime, TestMode };

struct Key {
    std::uint8_t ascii = 0;
    std::uint8_t scan = 0;
    bool extended() const { return ascii == 0; }
};

// Scan codes of the keys the program handles.
namespace scan {
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                              F10 = 68;
inline constexpr std::uint8_t Escape = 1, Backspace = 14, Enter = 28, Space = 57;
inline constexpr std::uint8_t Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                              PageDown = 81, Insert = 82, Delete = 83;
}  // namespace scan

class Keyboard {
public:
    explicit Keyboard(Host& host) : host_(host) {}

    // ---- the program's side ----
    // Whether a key is waiting. Lets the frontend pump its events.
    bool keyPressed();
    // The same where a tracking step may wait for its time
    // (PollReason::PacedKeyCheck, or TestStepKeyCheck in test mode).
    bool pacedKeyPressed(StepPace pace = StepPace::RealTime);
    // The next key without taking it, as the BIOS shows it; empty when none
    // is waiting (or the scan code of an extended key is still to be read).
    std::optional<Key> peekKey() const;
    // Waits for a key; an extended key gives 0, then its scan code.
    char readKey();

    // ---- the frontend's side ----
    // False when the buffer is full (the key is lost, as on the PC).
    bool push(Key key);
    bool full() const { return count_ == kCapacity; }
    bool empty() const { return count_ == 0 && !pendingScan_; }
    void clear();

    static constexpr std::size_t kCapacity = 15;

private:
    Host& host_;
    std::array<Key, kCapacity> buffer_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::optional<std::uint8_t> pendingScan_;
};

// Reads a typed line with echo at the cursor: printable keys are written and
// kept, Backspace takes the last one back, Enter ends the line (and moves the
// cursor to the next line); other keys are ignored. At most 127 characters.
std::string readLine(Keyboard& keyboard, Video& video);

// A typed line read as a number. Empty when the line does not hold one, so the
// caller can ask again; the program never ends on a mistyped number.
std::optional<double> readRealLine(Keyboard& keyboard, Video& video);
std::optional<int> readIntegerLine(Keyboard& keyboard, Video& video);  // 16-bit range

// The parsers behind them: blanks around the number are allowed; a real is
// [sign] digits [. digits] [E [sign] digits] (a leading "." is accepted too).
std::optional<double> parseReal(const std::string& text);
std::optional<int> parseInteger(const std::string& text);  // -32768..32767

}  // namespace kiertola::platform
