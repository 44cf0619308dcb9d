/*
 * Converts text between UTF-8 and one-byte CP437 at run time, with the same table and decoder the
 * compile-time literals use. One direction searches the table, the other indexes it by byte.
 */
#include "platform/cp437.h"

namespace kiertola::platform {

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // The three bytes carry 4, 6 and 6 bits: U+2191 becomes E2 86 91.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char32_t unicodeOf(unsigned char cp437) { return kCp437Unicode[cp437]; }

int cp437Of(char32_t code) { return detail::cp437FromUnicode(static_cast<long>(code)); }

std::string toCp437(std::string_view utf8) {
    std::string out;
    // Each decoding step takes at least one byte and adds exactly one, so this size is enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const long code = detail::decodeUtf8(utf8, i);
        const int b = detail::cp437FromUnicode(code);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string toUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() * 2);
    for (const char c : cp437) {
        // Plain char may be signed; without the cast, bytes from 128 up could become negative
        // indexes.
        const auto b = static_cast<unsigned char>(c);
        // Line ends and the bell pass through; other bytes are shown as glyphs.
        if (b == '\n' || b == '\r' || b == '\t') {
            out += c;
        } else {
            appendUtf8(out, kCp437Unicode[b]);
        }
    }
    return out;
}

}  // namespace kiertola::platform
