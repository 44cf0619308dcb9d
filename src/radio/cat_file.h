#pragma once
// A satellite's CAT file, "<name>com.dta": a CP437 text read line by line.
// The first character of a line gives its kind: value lines ("@" start
// frequency, "&" receive correction, "%" down-link, byte 0x9C "£" up-link, all
// MHz), "#" comments, and any other line is the serial set-up line or a
// command line sent to the transceiver byte for byte. The station and
// kiertola-data read the file with the same functions.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiertola::radio {

inline constexpr std::string_view kCatFileSuffix = "com.dta";
// The station reads at most this many characters of a line; the rest is lost.
inline constexpr std::size_t kLongestCatLine = 80;

// Bytes that end a line or the whole file; none stands inside a line.
inline constexpr std::uint8_t kCarriageReturn = 13;
inline constexpr std::uint8_t kLineFeed = 10;
inline constexpr std::uint8_t kEndOfFile = 26;

enum class CatValue { StartFrequency, ReceiveCorrection, DownLink, UpLink };

struct CatValueLine {
    std::uint8_t mark;       // the line's first character
    CatValue value;
    std::string_view meaning;
};

inline constexpr std::array<CatValueLine, 4> kCatValueLines = {{
    {'@', CatValue::StartFrequency, "start frequency, MHz"},
    {'&', CatValue::ReceiveCorrection, "receive correction, MHz"},
    {'%', CatValue::DownLink, "down-link frequency, MHz"},
    {0x9C, CatValue::UpLink, "up-link frequency, MHz"},  // "£" in code page 437
}};

inline constexpr char kCatCommentMark = '#';

// The satellite's CAT file name: the name followed by "com.dta".
std::string catFileName(std::string_view satellite);
// Whether a file name is a CAT file's (the suffix in either case, a name before it).
bool isCatFileName(std::string_view fileName);
// The satellite a CAT file name belongs to: the name without its suffix.
std::string satelliteOfCatFile(std::string_view fileName);

// The file's lines, each as its bytes: a line ends at CR LF, LF or CR, the
// file at its end or at byte 26. A last line without an end counts.
std::vector<std::string> catFileLines(std::span<const std::uint8_t> bytes);

// The value line a line is, by its first character; nothing for any other line.
std::optional<CatValueLine> catValueLine(std::string_view line);
bool isCatComment(std::string_view line);

}  // namespace kiertola::radio
