/*
 * Feeds terminal input bytes to TerminalKeyDecoder and checks the PC keys that come out. An Esc
 * byte may be the Esc key or the start of a sequence, so the decoder holds it until more bytes or
 * a long enough pause decide. The tests pass the time to feed and idle themselves and never sleep.
 * A table of cases runs both in one read and byte by byte, and further tests go through the pause
 * and a sequence without an end.
 */
#include "frontends/tty/terminal_keys.h"

#include <gtest/gtest.h>

namespace kiertola::frontends::tty {
namespace {

namespace scan = platform::scan;
using platform::Key;
using Time = TerminalKeyDecoder::Time;

// The tests use this time and offsets from it, so the results don't depend on the real clock.
const Time kStart = Time{} + std::chrono::hours(1);

// Keys are compared in this form, which shows the character and the scan code of each in a
// failure: F11 reads {0,133}.
std::string describe(const std::vector<Key>& keys) {
    std::string out;
    for (const Key& key : keys) out += "{" + std::to_string(key.ascii) + "," + std::to_string(key.scan) + "}";
    return out;
}

// All of the bytes at once, then a pause long enough for a lone Esc.
std::vector<Key> decodeWhole(std::string_view bytes) {
    TerminalKeyDecoder decoder;
    auto keys = decoder.feed(bytes, kStart);
    // A pause of exactly kEscapeTimeout is enough to let a held Esc out.
    const auto late = decoder.idle(kStart + kEscapeTimeout);
    keys.insert(keys.end(), late.begin(), late.end());
    return keys;
}

// One byte per read, each right after the other.
std::vector<Key> decodeByteByByte(std::string_view bytes) {
    TerminalKeyDecoder decoder;
    std::vector<Key> keys;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const Time now = kStart + std::chrono::milliseconds(i);
        // Multi-byte UTF-8 characters are split too: the two bytes of ä come in separate reads.
        const auto fed = decoder.feed(bytes.substr(i, 1), now);
        keys.insert(keys.end(), fed.begin(), fed.end());
        // No time has passed since the byte, so this call must not give up a sequence that has
        // only begun.
        const auto idle = decoder.idle(now);
        keys.insert(keys.end(), idle.begin(), idle.end());
    }
    // The last byte came at size - 1 milliseconds, so the whole timeout has passed by now.
    const auto late = decoder.idle(kStart + std::chrono::milliseconds(bytes.size()) + kEscapeTimeout);
    keys.insert(keys.end(), late.begin(), late.end());
    return keys;
}

// The bytes view a string literal, which outlives the table. The view ends at the first zero byte,
// so a case can't hold one.
struct Case {
    const char* name;
    std::string_view bytes;
    std::vector<Key> keys;
};

// Keys without a character have ascii 0 and are told apart by the scan code.
const Key F1{0, scan::F1}, F2{0, scan::F2}, F3{0, scan::F3}, F4{0, scan::F4}, F5{0, scan::F5}, F6{0, scan::F6},
    F7{0, scan::F7}, F8{0, scan::F8}, F9{0, scan::F9}, F10{0, scan::F10};
const Key Up{0, scan::Up}, Down{0, scan::Down}, Left{0, scan::Left}, Right{0, scan::Right};
const Key PgUp{0, scan::PageUp}, PgDn{0, scan::PageDown}, Home{0, scan::Home}, End{0, scan::End};
// These have both a character and a scan code, unlike the letters in the table, whose scan code is
// 0.
const Key Enter{13, 28}, Backspace{8, 14}, Esc{27, 1};

const std::vector<Case>& cases() {
    // A dropped sequence goes with its final letter: "\x1bOx" gives no x, though "\x1bx" gives Esc
    // and x. In the broken UTF-8 the "(" after a lone first byte is kept.
    static const std::vector<Case> table = {
        {"F1-F4 xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {F1, F2, F3, F4}},
        {"F1-F4 VT", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {F1, F2, F3, F4}},
        {"F1-F5 Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {F1, F2, F3, F4, F5}},
        {"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {F5, F6, F7, F8, F9, F10}},
        {"F11 and F12, the interface unit's switches", "\x1b[23~\x1b[24~", {{0, 133}, {0, 134}}},
        {"arrows", "\x1b[A\x1b[B\x1b[D\x1b[C", {Up, Down, Left, Right}},
        {"arrows, application mode", "\x1bOA\x1bOB\x1bOD\x1bOC", {Up, Down, Left, Right}},
        {"page keys", "\x1b[5~\x1b[6~", {PgUp, PgDn}},
        {"Home and End", "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1bOH\x1bOF", {Home, End, Home, End, Home, End}},
        {"Enter as CR and as LF", "\r\n", {Enter, Enter}},
        {"Backspace as DEL and as BS", "\x7f\x08", {Backspace, Backspace}},
        {"letters and digits", "aZ09", {{'a', 0}, {'Z', 0}, {'0', 0}, {'9', 0}}},
        {"space", " ", {{' ', scan::Space}}},
        {"Finnish letters", "äöåÄÖÅ", {{0x84, 0}, {0x94, 0}, {0x86, 0}, {0x8E, 0}, {0x99, 0}, {0x8F, 0}}},
        {"Esc alone", "\x1b", {Esc}},
        {"Esc twice", "\x1b\x1b", {Esc, Esc}},
        {"Esc then a letter", "\x1bx", {Esc, {'x', 0}}},
        {"unknown sequences dropped", "\x1b[1;5A" "a\x1b[99~" "b\x1b[1;2P" "c\x1bOx", {{'a', 0}, {'b', 0}, {'c', 0}}},
        {"characters CP437 cannot hold dropped", "€1", {{'1', 0}}},
        {"broken UTF-8 dropped", "\xc3(\xa4z", {{'(', 0}, {'z', 0}}},
        {"other control bytes dropped", "\x01\x02q", {{'q', 0}}},
    };
    return table;
}

TEST(TerminalKeys, EveryKeyAtOnceAndSplitOverReads) {
    for (const Case& c : cases()) {
        EXPECT_EQ(describe(decodeWhole(c.bytes)), describe(c.keys)) << c.name << " (at once)";
        EXPECT_EQ(describe(decodeByteByByte(c.bytes)), describe(c.keys)) << c.name << " (byte by byte)";
    }
}

TEST(TerminalKeys, EscIsHeldUntilThePauseTellsItFromASequence) {
    TerminalKeyDecoder decoder;
    EXPECT_TRUE(decoder.feed("\x1b", kStart).empty());
    ASSERT_TRUE(decoder.deadline().has_value());
    EXPECT_EQ(*decoder.deadline(), kStart + kEscapeTimeout);
    // Half the pause is too short, so the Esc is still held.
    EXPECT_TRUE(decoder.idle(kStart + kEscapeTimeout / 2).empty());
    // The rest of F5 comes within the pause: one key, no Esc.
    EXPECT_EQ(describe(decoder.feed("[15", kStart + kEscapeTimeout / 2)), "");
    // This is a whole timeout after the Esc but only half of one after "[15", with no idle call
    // between them.
    EXPECT_EQ(describe(decoder.feed("~", kStart + kEscapeTimeout)), describe({F5}));
    // Nothing is held any more, so there is nothing to wait for.
    EXPECT_FALSE(decoder.deadline().has_value());

    // A sequence broken off is dropped after the pause, not taken for Esc.
    EXPECT_TRUE(decoder.feed("\x1b[1", kStart).empty());
    EXPECT_TRUE(decoder.idle(kStart + kEscapeTimeout).empty());
    // The x is a key of its own and not the end of the dropped sequence.
    EXPECT_EQ(describe(decoder.feed("x", kStart + kEscapeTimeout)), describe({{'x', 0}}));
}

TEST(TerminalKeys, AnEndlessSequenceIsDroppedAndDecodingGoesOn) {
    TerminalKeyDecoder decoder;
    const std::string endless = "\x1b[" + std::string(40, '1');
    EXPECT_TRUE(decoder.feed(endless, kStart).empty());
    // The time is still kStart, so it is not the pause that ends the endless sequence. The next
    // one must decode as usual.
    EXPECT_EQ(describe(decoder.feed("\x1b[A", kStart)), describe({Up}));
}

}  // namespace
}  // namespace kiertola::frontends::tty
