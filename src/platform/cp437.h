#pragma once
// Text inside the program is CP437, one byte per screen column, as in the data
// files of the station. Literals are written in UTF-8 in the source and turned
// into CP437 at compile time with the _cp suffix:
//
//     video.write("Tämä ohjelma"_cp);
//
// A character that CP437 cannot hold is a compile error. Only frontends and
// dumps turn CP437 back into Unicode.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kiertola::platform {

// The Unicode character shown for each CP437 byte. Bytes 1 to 31 are the
// glyphs the PC shows for them (24 and 25 are the up and down arrows); 0 is
// shown as a blank.
inline constexpr std::array<char16_t, 256> kCp437Unicode = {
    u' ',    u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
    u' ', u'!', u'"', u'#', u'$', u'%', u'&', u'\'', u'(', u')', u'*', u'+', u',', u'-', u'.', u'/',
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    u'@', u'A', u'B', u'C', u'D', u'E', u'F', u'G', u'H', u'I', u'J', u'K', u'L', u'M', u'N', u'O',
    u'P', u'Q', u'R', u'S', u'T', u'U', u'V', u'W', u'X', u'Y', u'Z', u'[', u'\\', u']', u'^', u'_',
    u'`', u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'j', u'k', u'l', u'm', u'n', u'o',
    u'p', u'q', u'r', u's', u't', u'u', u'v', u'w', u'x', u'y', u'z', u'{', u'|', u'}', u'~', u'\u2302',
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};

namespace detail {

// Decodes one UTF-8 sequence starting at text[i]; advances i. Returns -1 for a
// malformed sequence.
constexpr long decodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    long code = 0;
    if (lead < 0x80) {
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        code = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        code = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        code = lead & 0x07;
        extra = 3;
    } else {
        ++i;
        return -1;
    }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return -1;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return code;
}

// The CP437 byte for a Unicode character, or -1. Control characters below 32
// stay themselves (the bell, line ends); the arrows map to 24 and 25.
constexpr int cp437FromUnicode(long code) {
    if (code >= 0 && code < 0x80 && code != 0x7F) return static_cast<int>(code);
    for (int b = 0x7F; b < 256; ++b)
        if (kCp437Unicode[static_cast<std::size_t>(b)] == code) return b;
    for (int b = 1; b < 32; ++b)
        if (kCp437Unicode[static_cast<std::size_t>(b)] == code) return b;
    return -1;
}

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&source)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = source[i];
    }
};

template <std::size_t N>
struct Cp437Storage {
    std::array<char, N> bytes{};
    std::size_t size = 0;
};

template <Utf8Literal S>
consteval auto convertLiteral() {
    constexpr std::size_t n = sizeof(S.text);
    Cp437Storage<n> out;
    const std::string_view text(S.text, n - 1);
    std::size_t i = 0;
    while (i < text.size()) {
        const long code = decodeUtf8(text, i);
        const int b = cp437FromUnicode(code);
        if (b < 0) throw "character not in CP437";  // compile error in a consteval context
        out.bytes[out.size++] = static_cast<char>(b);
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto kCp437Literal = convertLiteral<S>();

}  // namespace detail

// Run-time conversions. A character CP437 cannot hold becomes '?'.
std::string toCp437(std::string_view utf8);
std::string toUtf8(std::string_view cp437);
// Appends a Unicode character (below U+10000) as UTF-8.
void appendUtf8(std::string& out, char32_t code);
// One CP437 byte as the Unicode character a person sees (see kCp437Unicode).
char32_t unicodeOf(unsigned char cp437);
// The CP437 byte of a Unicode character, or -1.
int cp437Of(char32_t code);

}  // namespace kiertola::platform

namespace kiertola {

// UTF-8 literal to CP437 text with static lifetime. Declared in the top
// namespace so every module of the program finds it.
template <platform::detail::Utf8Literal S>
consteval std::string_view operator""_cp() {
    return std::string_view(platform::detail::kCp437Literal<S>.bytes.data(), platform::detail::kCp437Literal<S>.size);
}

}  // namespace kiertola
