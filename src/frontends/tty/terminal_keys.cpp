#include "frontends/tty/terminal_keys.h"

#include <array>

#include "frontends/common/device_switches.h"
#include "frontends/common/pc_keys.h"
#include "platform/cp437.h"

namespace kiertola::frontends::tty {

namespace {

namespace scan = platform::scan;
using platform::Key;

constexpr char kEscape = '\x1b';
// A sequence longer than this is no key: it is dropped.
constexpr std::size_t kLongestSequence = 16;

struct SequenceKey {
    std::string_view sequence;  // after ESC
    Key key;
};

constexpr std::array<SequenceKey, 46> kSequences = {{
    // xterm and VT220 function keys
    {"OP", extendedKey(scan::F1)},     {"OQ", extendedKey(scan::F2)},     {"OR", extendedKey(scan::F3)},
    {"OS", extendedKey(scan::F4)},     {"[11~", extendedKey(scan::F1)},   {"[12~", extendedKey(scan::F2)},
    {"[13~", extendedKey(scan::F3)},   {"[14~", extendedKey(scan::F4)},   {"[15~", extendedKey(scan::F5)},
    {"[17~", extendedKey(scan::F6)},   {"[18~", extendedKey(scan::F7)},   {"[19~", extendedKey(scan::F8)},
    {"[20~", extendedKey(scan::F9)},   {"[21~", extendedKey(scan::F10)},
    // F11 and F12 (the same on the Linux console and rxvt): the interface unit's switches
    {"[23~", kManualSwitchesKey},      {"[24~", kReadyLineKey},
    // xterm with the function keys sent in CSI form
    {"[P", extendedKey(scan::F1)},     {"[Q", extendedKey(scan::F2)},     {"[R", extendedKey(scan::F3)},
    {"[S", extendedKey(scan::F4)},
    // the Linux console
    {"[[A", extendedKey(scan::F1)},    {"[[B", extendedKey(scan::F2)},    {"[[C", extendedKey(scan::F3)},
    {"[[D", extendedKey(scan::F4)},    {"[[E", extendedKey(scan::F5)},
    // cursor keys, normal and application mode
    {"[A", extendedKey(scan::Up)},     {"[B", extendedKey(scan::Down)},   {"[C", extendedKey(scan::Right)},
    {"[D", extendedKey(scan::Left)},   {"OA", extendedKey(scan::Up)},     {"OB", extendedKey(scan::Down)},
    {"OC", extendedKey(scan::Right)},  {"OD", extendedKey(scan::Left)},
    // editing keys
    {"[5~", extendedKey(scan::PageUp)}, {"[6~", extendedKey(scan::PageDown)}, {"[2~", extendedKey(scan::Insert)},
    {"[3~", extendedKey(scan::Delete)}, {"[H", extendedKey(scan::Home)},   {"[F", extendedKey(scan::End)},
    {"OH", extendedKey(scan::Home)},   {"OF", extendedKey(scan::End)},    {"[1~", extendedKey(scan::Home)},
    {"[4~", extendedKey(scan::End)},   {"[7~", extendedKey(scan::Home)},  {"[8~", extendedKey(scan::End)},
    // keypad Enter in application mode
    {"OM", {13, scan::Enter}},
}};

std::optional<Key> keyOfSequence(std::string_view afterEscape) {
    for (const SequenceKey& entry : kSequences)
        if (entry.sequence == afterEscape) return entry.key;
    return std::nullopt;
}

}  // namespace

std::vector<Key> TerminalKeyDecoder::feed(std::string_view bytes, Time now) {
    pendingSince_ = now;  // the pause for a lone Esc counts from the last byte
    pending_.append(bytes);
    std::vector<Key> keys;
    while (!pending_.empty()) {
        if (decodeOne(keys) == Step::Incomplete) break;
        pendingSince_ = now;
    }
    return keys;
}

std::vector<Key> TerminalKeyDecoder::idle(Time now) {
    std::vector<Key> keys;
    if (pending_.empty() || now - pendingSince_ < kEscapeTimeout) return keys;
    // The pause is over: a lone Esc was the key itself; anything else held is
    // the broken start of a sequence or a character.
    if (pending_ == std::string(1, kEscape)) keys.push_back(keyForCharacter(27));
    pending_.clear();
    return keys;
}

std::optional<TerminalKeyDecoder::Time> TerminalKeyDecoder::deadline() const {
    if (pending_.empty()) return std::nullopt;
    return pendingSince_ + kEscapeTimeout;
}

TerminalKeyDecoder::Step TerminalKeyDecoder::decodeOne(std::vector<Key>& keys) {
    const auto byte = static_cast<unsigned char>(pending_[0]);
    if (byte == static_cast<unsigned char>(kEscape)) return decodeEscape(keys);
    if (byte >= 0x80) return decodeUtf8(keys);
    consume(1);
    switch (byte) {
    case '\r':
    case '\n':
        keys.push_back(keyForCharacter(13));
        return Step::Key;
    case 0x7F:
    case 0x08:
        keys.push_back(keyForCharacter(8));
        return Step::Key;
    case '\t':
        keys.push_back(Key{9, 15});
        return Step::Key;
    default:
        if (byte < 32) return Step::Dropped;  // other control keys: none the program knows
        keys.push_back(keyForCharacter(byte));
        return Step::Key;
    }
}

TerminalKeyDecoder::Step TerminalKeyDecoder::decodeEscape(std::vector<Key>& keys) {
    if (pending_.size() < 2) return Step::Incomplete;
    const char introducer = pending_[1];
    if (introducer == 'O') {
        if (pending_.size() < 3) return Step::Incomplete;
        const auto key = keyOfSequence(std::string_view(pending_).substr(1, 2));
        consume(3);
        if (!key) return Step::Dropped;
        keys.push_back(*key);
        return Step::Key;
    }
    if (introducer == '[') return decodeControlSequence(keys);
    // Esc and then another key typed at once (or Alt held): Esc, and the rest
    // is read as keys of its own.
    consume(1);
    keys.push_back(keyForCharacter(27));
    return Step::Key;
}

// ESC [ parameters intermediates final: parameters 0x30-0x3F, intermediates
// 0x20-0x2F, the final byte 0x40-0x7E. The Linux console's ESC [ [ letter
// keeps its letter as the final byte.
TerminalKeyDecoder::Step TerminalKeyDecoder::decodeControlSequence(std::vector<Key>& keys) {
    std::size_t end = 2;
    if (end < pending_.size() && pending_[end] == '[') {
        if (pending_.size() < 4) return Step::Incomplete;
        end = 3;
    } else {
        while (end < pending_.size() && pending_[end] >= 0x20 && pending_[end] <= 0x3F) ++end;
    }
    if (end >= pending_.size()) {
        if (pending_.size() > kLongestSequence) {
            pending_.clear();
            return Step::Dropped;
        }
        return Step::Incomplete;
    }
    const auto final = static_cast<unsigned char>(pending_[end]);
    const std::string sequence = pending_.substr(1, end);
    consume(end + 1);
    if (final < 0x40 || final > 0x7E) return Step::Dropped;  // not a sequence: its bytes are lost
    const auto key = keyOfSequence(sequence);
    if (!key) return Step::Dropped;
    keys.push_back(*key);
    return Step::Key;
}

TerminalKeyDecoder::Step TerminalKeyDecoder::decodeUtf8(std::vector<Key>& keys) {
    const auto lead = static_cast<unsigned char>(pending_[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length == 1) {  // a stray continuation byte
        consume(1);
        return Step::Dropped;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= pending_.size()) return Step::Incomplete;
        if ((static_cast<unsigned char>(pending_[i]) & 0xC0) != 0x80) {
            consume(i);
            return Step::Dropped;
        }
    }
    std::size_t at = 0;
    const long code = platform::detail::decodeUtf8(std::string_view(pending_).substr(0, length), at);
    consume(length);
    const int cp437 = code < 0 ? -1 : platform::cp437Of(static_cast<char32_t>(code));
    if (cp437 < 0x80) return Step::Dropped;  // no CP437 character, or an over-long form
    keys.push_back(keyForCharacter(static_cast<unsigned char>(cp437)));
    return Step::Key;
}

}  // namespace kiertola::frontends::tty
