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

// The satellite's CAT file name: the name followed by "com.dta", made by
// data::fileNameFor ("XY-10/11" gives "XY-10_11com.dta").
std::string catFileName(std::string_view satellite);
// Whether a file name is a CAT file's (the suffix in either case, a name before it).
bool isCatFileName(std::string_view fileName);
// The satellite a CAT file name belongs to: the name without its suffix.
std::string satelliteOfCatFile(std::string_view fileName);

// The file's lines, each as its bytes: a line ends at CR LF, LF or CR, the
// file at its end or at byte 26. A last line without an end counts.
std::vector<std::string> catFileLines(std::span<const std::uint8_t> bytes);

// The same lines with the bytes that ended each, and where the text ended,
// so that a tool can write the file back byte for byte.
enum class CatLineEnd { CarriageReturnLineFeed, LineFeed, CarriageReturn, None };
struct CatFileLine {
    std::string text;
    CatLineEnd end = CatLineEnd::CarriageReturnLineFeed;
};
struct CatFileText {
    std::vector<CatFileLine> lines;
    std::size_t textEnd = 0;  // the offset of byte 26, or the size: nothing from there on is read
};
CatFileText splitCatFile(std::span<const std::uint8_t> bytes);
// The same lines as the station reads them: each cut to kLongestCatLine.
std::vector<std::string> catFileLinesAsRead(std::span<const std::uint8_t> bytes);

// The value line a line is, by its first character; nothing for any other line.
std::optional<CatValueLine> catValueLine(std::string_view line);
bool isCatComment(std::string_view line);

// The number of a value line's rest (after its mark): a decimal real such as
// "436.795", "-0.002" or "1.45e2", blanks before and after allowed. Nothing
// when the rest is no such number (the station then keeps the old value).
std::optional<double> catNumber(std::string_view rest);

// ---- the serial set-up line ----
//
// One line holding, in any order and in lower case: the port "com1" .. "com4";
// the rate written directly before "baud", told by the character three places
// before it (300baud, 1200baud, 2400baud, 4800baud, 9600baud); the data bits,
// the digit directly before "bit" (5 to 8); the stop bits, the digit directly
// before "stop" ("1", or "2" or "5" as in 1.5stop for two); and "odd" or
// "even" anywhere for parity. Example: "com2 1200baud 7bit even 2stop".

struct CatSetUp {
    std::optional<std::uint16_t> portBase;  // I/O address of the UART
    std::optional<std::uint16_t> divisor;   // of the 115200 bit/s clock
    std::optional<std::uint8_t> dataBits;   // line-control bits 0-1: 0..3 for 5..8 bits
    std::optional<bool> twoStopBits;        // line-control bit 2
    std::uint8_t parity = 0;                // line-control bits 3-4: 0, 0x08 odd, 0x18 even

    // Port and rate are enough to program the divisor, even when the rest
    // of the line is no valid set-up.
    bool setsDivisor() const { return portBase && divisor; }
    bool valid() const { return setsDivisor() && dataBits && twoStopBits; }
    // The line-control byte of a valid set-up: 8 bits, no parity, 1 stop = 0x03.
    std::uint8_t lineControl() const;
    // "COM1 0x3f8, 9600 baud, 8N1" (what is missing shows as "?").
    std::string describe() const;
};

CatSetUp parseCatSetUp(std::string_view line);

// ---- a file as the station goes through it ----
//
// Each line's part in one reading of the file. Value lines are taken
// wherever they stand; with the command lines to be sent, the first line that
// is no comment and a valid set-up programs the port (a line before it with
// port and rate sets the divisor only), and every later line that is no
// comment is sent, a value line without its mark.
struct CatLine {
    std::string text;                    // the line as it stands, a value line's mark taken off
    std::optional<CatValueLine> value;   // the value line it was
    std::optional<double> number;        // its number, when the rest is one
    std::optional<CatSetUp> setUp;       // read as a set-up line (only before the port is set)
    bool programsPort = false;           // the valid set-up line
    bool sent = false;                   // a command line
};

// With `sending` false only the value lines count: no set-up, nothing sent.
std::vector<CatLine> readCatFile(const std::vector<std::string>& lines, bool sending);

}  // namespace kiertola::radio
