/*
 * Cuts the bytes of a CAT file into lines and finds each line's part: a value, a comment, the
 * serial set-up or a command to send. splitCatFile does the cutting and the other line readers
 * build on it; readCatFile then goes through the lines in order, with catValueLine and catNumber
 * for values and parseCatSetUp for the port. No state is kept between calls and no port is
 * touched. What a set-up line lacks comes back as an empty optional.
 */
#include "radio/cat_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "data/file_names.h"
#include "platform/pc_ports.h"
#include "platform/serial_line.h"

namespace kiertola::radio {

namespace {

constexpr int kUartClock = platform::SerialSettings::kUartClock;
constexpr std::uint8_t kTwoStopBits = 0x04;
constexpr std::uint8_t kParityOn = 0x08;
constexpr std::uint8_t kEvenParity = 0x10;

struct RateMark {
    char mark;  // the character three places before "baud"
    int baud;
};

// One character tells the five rates apart: "1200baud" has "baud" at index 4, so the mark is index
// 1, '2'. A further rate needs a mark that none of these uses.
constexpr std::array<RateMark, 5> kRates = {{{'3', 300}, {'2', 1200}, {'4', 2400}, {'8', 4800}, {'6', 9600}}};

// The character `before` places before the first occurrence of the word.
std::optional<char> markBefore(std::string_view line, std::string_view word, std::size_t before) {
    const std::size_t at = line.find(word);
    // A word too near the start has no such character; without the second test the unsigned
    // subtraction would wrap round.
    if (at == std::string_view::npos || at < before) return std::nullopt;
    return line[at - before];
}

std::optional<std::uint16_t> portOf(std::string_view line) {
    const std::size_t at = line.find("com");
    if (at == std::string_view::npos || at + 3 >= line.size()) return std::nullopt;
    const char digit = line[at + 3];
    if (digit < '1' || digit > '4') return std::nullopt;
    return platform::kSerialPorts[static_cast<std::size_t>(digit - '1')];
}

std::optional<std::uint16_t> divisorOf(std::string_view line) {
    const auto mark = markBefore(line, "baud", 3);
    if (!mark) return std::nullopt;
    const auto rate = std::find_if(kRates.begin(), kRates.end(), [&](const RateMark& r) { return r.mark == *mark; });
    if (rate == kRates.end()) return std::nullopt;
    // "9600baud" gives 115200 / 9600 = 12 and "300baud" gives 384; each quotient is exact and fits
    // 16 bits.
    return static_cast<std::uint16_t>(kUartClock / rate->baud);
}

std::optional<std::uint8_t> dataBitsOf(std::string_view line) {
    const auto digit = markBefore(line, "bit", 1);
    if (!digit || *digit < '5' || *digit > '8') return std::nullopt;
    return static_cast<std::uint8_t>(*digit - '5');
}

std::optional<bool> twoStopBitsOf(std::string_view line) {
    const auto digit = markBefore(line, "stop", 1);
    if (!digit) return std::nullopt;
    if (*digit == '1') return false;
    if (*digit == '2' || *digit == '5') return true;
    return std::nullopt;
}

// A line without a parity word is a valid choice and gives 0, so parity, unlike the other fields,
// is never missing. "even" is looked for first and wins when both words occur.
std::uint8_t parityOf(std::string_view line) {
    if (line.find("even") != std::string_view::npos) return kParityOn | kEvenParity;
    if (line.find("odd") != std::string_view::npos) return kParityOn;
    return 0;
}

std::string hex(unsigned value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "0x";
    for (int shift = 8; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
    return text;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string catFileName(std::string_view satellite) { return data::fileNameFor(satellite, kCatFileSuffix); }

bool isCatFileName(std::string_view fileName) {
    // A bare "com.dta" is refused, as it names no satellite.
    if (fileName.size() <= kCatFileSuffix.size()) return false;
    const std::string_view suffix = fileName.substr(fileName.size() - kCatFileSuffix.size());
    return std::equal(suffix.begin(), suffix.end(), kCatFileSuffix.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string satelliteOfCatFile(std::string_view fileName) {
    return std::string(fileName.substr(0, fileName.size() - std::min(fileName.size(), kCatFileSuffix.size())));
}

CatFileText splitCatFile(std::span<const std::uint8_t> bytes) {
    CatFileText text;
    std::string line;
    // True while bytes have come since the last line end. A file that ends in CR LF so gives no
    // extra empty line, while empty lines between two ends are kept.
    bool open = false;
    std::size_t i = 0;
    for (; i < bytes.size() && bytes[i] != kEndOfFile; ++i) {
        const std::uint8_t byte = bytes[i];
        if (byte == kCarriageReturn || byte == kLineFeed) {
            CatLineEnd end = byte == kLineFeed ? CatLineEnd::LineFeed : CatLineEnd::CarriageReturn;
            // CR LF is one end, so its second byte is skipped here; otherwise it would end a
            // further, empty line.
            if (byte == kCarriageReturn && i + 1 < bytes.size() && bytes[i + 1] == kLineFeed) {
                end = CatLineEnd::CarriageReturnLineFeed;
                ++i;
            }
            text.lines.push_back({std::move(line), end});
            line.clear();
            open = false;
            continue;
        }
        line.push_back(static_cast<char>(byte));
        open = true;
    }
    if (open) text.lines.push_back({std::move(line), CatLineEnd::None});
    text.textEnd = i;
    return text;
}

std::vector<std::string> catFileLines(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines;
    for (CatFileLine& line : splitCatFile(bytes).lines) lines.push_back(std::move(line.text));
    return lines;
}

std::vector<std::string> catFileLinesAsRead(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> lines = catFileLines(bytes);
    for (std::string& line : lines)
        if (line.size() > kLongestCatLine) line.resize(kLongestCatLine);
    return lines;
}

std::optional<CatValueLine> catValueLine(std::string_view line) {
    if (line.empty()) return std::nullopt;
    // Made unsigned first: where char is signed, byte 0x9C would be negative and never match its
    // mark.
    const auto mark = static_cast<std::uint8_t>(line.front());
    const auto found = std::find_if(kCatValueLines.begin(), kCatValueLines.end(),
                                    [mark](const CatValueLine& candidate) { return candidate.mark == mark; });
    if (found == kCatValueLines.end()) return std::nullopt;
    return *found;
}

bool isCatComment(std::string_view line) { return !line.empty() && line.front() == kCatCommentMark; }

std::optional<double> catNumber(std::string_view rest) {
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
    // from_chars takes a leading minus but no plus.
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    // Only digits, a point, an exponent and signs: no "inf", "nan" or hexadecimal.
    if (rest.empty() || rest.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The whole rest must be used up: "436.7.9" stops at the second point and is refused, as is a
    // number too large for a double.
    if (error != std::errc{} || end != rest.data() + rest.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Missing fields count as 0, which also stands for 5 data bits and 1 stop bit, so the byte has a
// meaning only when valid() holds. "7bit even 2stop" gives 0x02 | 0x04 | 0x18 = 0x1E.
std::uint8_t CatSetUp::lineControl() const {
    return static_cast<std::uint8_t>(dataBits.value_or(0) | (twoStopBits.value_or(false) ? kTwoStopBits : 0) |
                                     parity);
}

std::string CatSetUp::describe() const {
    std::string text = "COM?";
    for (std::size_t i = 0; i < platform::kSerialPorts.size(); ++i)
        if (portBase == platform::kSerialPorts[i]) text = "COM" + std::to_string(i + 1) + " " + hex(*portBase);
    text += divisor ? ", " + std::to_string(kUartClock / *divisor) + " baud, " : std::string(", ? baud, ");
    text += dataBits ? std::to_string(5 + *dataBits) : std::string("?");
    text += (parity & kEvenParity) ? 'E' : (parity & kParityOn) ? 'O' : 'N';
    text += twoStopBits ? (*twoStopBits ? "2" : "1") : "?";
    return text;
}

CatSetUp parseCatSetUp(std::string_view line) {
    CatSetUp setUp;
    setUp.portBase = portOf(line);
    setUp.divisor = divisorOf(line);
    setUp.dataBits = dataBitsOf(line);
    setUp.twoStopBits = twoStopBitsOf(line);
    setUp.parity = parityOf(line);
    return setUp;
}

std::vector<CatLine> readCatFile(const std::vector<std::string>& lines, bool sending) {
    std::vector<CatLine> read;
    bool portSet = false;
    bool sendingLines = false;
    for (const std::string& line : lines) {
        CatLine entry;
        entry.text = line;
        // The mark comes off before the tests below, so they see only the rest: "@#1" counts as a
        // comment there. The value stays set when the number is empty, which tells a bad number
        // from a line of another kind.
        if ((entry.value = catValueLine(line))) {
            entry.text.erase(0, 1);
            entry.number = catNumber(entry.text);
        }
        if (sending && !isCatComment(entry.text)) {
            if (!portSet) {
                entry.setUp = parseCatSetUp(entry.text);
                portSet = entry.programsPort = entry.setUp->valid();
            }
            // Takes the flag before it is raised, so the set-up line itself is not sent: "com1
            // 9600baud 8bit 1stop" followed by "FA" programs the port and sends "FA" alone. An
            // empty line after the set-up is marked as sent too.
            entry.sent = sendingLines;
            sendingLines = portSet;
        }
        read.push_back(std::move(entry));
    }
    return read;
}

}  // namespace kiertola::radio
