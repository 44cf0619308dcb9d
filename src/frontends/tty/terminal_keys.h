#pragma once
// The PC keys of what a terminal sends: characters in UTF-8 (the Finnish
// letters become their CP437 bytes), control bytes for Enter, Backspace and
// Esc, and escape sequences for the keys that type no character, in the forms
// xterm, VT220, rxvt and the Linux console use. A sequence may arrive split
// over several reads; Esc alone is told from the start of a sequence by a
// short pause after it. Sequences of keys the program does not know (with
// Shift or Ctrl held, say) are dropped whole.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace kiertola::frontends::tty {

// How long after a lone Esc byte the next byte of a sequence may come.
inline constexpr std::chrono::milliseconds kEscapeTimeout{40};

class TerminalKeyDecoder {
public:
    using Time = std::chrono::steady_clock::time_point;

    // Bytes read from the terminal at `now`; returns the keys they complete.
    std::vector<platform::Key> feed(std::string_view bytes, Time now);
    // No bytes came: what is held (a lone Esc) is a key once the pause is over.
    std::vector<platform::Key> idle(Time now);
    // When idle() may give a key, if something is held.
    std::optional<Time> deadline() const;

private:
    enum class Step { Key, Incomplete, Dropped };
    Step decodeOne(std::vector<platform::Key>& keys);
    Step decodeEscape(std::vector<platform::Key>& keys);
    Step decodeControlSequence(std::vector<platform::Key>& keys);
    Step decodeUtf8(std::vector<platform::Key>& keys);
    void consume(std::size_t bytes) { pending_.erase(0, bytes); }

    std::string pending_;
    Time pendingSince_{};
};

}  // namespace kiertola::frontends::tty
