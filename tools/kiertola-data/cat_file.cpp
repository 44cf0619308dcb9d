#include "kiertola-data/cat_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "kiertola-data/hex_bytes.h"
#include "kiertola-data/source_error.h"
#include "kiertola-data/toml_text.h"
#include "platform/cp437.h"
#include "radio/cat_file.h"

namespace kiertola::datatool {

namespace {

using Line = std::vector<std::uint8_t>;

constexpr std::size_t kLongestSatelliteName = 13;
constexpr std::size_t kCommentColumn = 34;

bool endsLine(std::uint8_t byte) {
    return byte == radio::kCarriageReturn || byte == radio::kLineFeed || byte == radio::kEndOfFile;
}

[[noreturn]] void fail(std::string_view path, const toml::node& at, std::string_view what) {
    throw sourceError(path, at.source().begin.line, what);
}

std::string checkedFileName(const toml::table& document, std::string_view path) {
    const toml::node* node = document.get("file");
    if (!node || !node->is_string()) throw sourceError(path, 0, "file: the CAT file's name is missing");
    const std::string name(node->as_string()->get());
    const std::string satellite = radio::satelliteOfCatFile(name);
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        fail(path, *node, "file: a plain file name is needed; a satellite name with \"/\" cannot name a CAT file");
    if (satellite.empty()) fail(path, *node, "file: the satellite's name comes before \"com.dta\"");
    return name;
}

Line textLine(std::string_view path, const toml::node& node, std::string_view utf8, std::size_t number) {
    const std::string cp437 = platform::toCp437(utf8);
    if (platform::toUtf8(cp437) != utf8)
        fail(path, node,
             "line " + std::to_string(number) +
                 ": the text holds a character that code page 437 does not have; give its bytes instead");
    return Line(cp437.begin(), cp437.end());
}

Line bytesLine(std::string_view path, const toml::node& node, std::size_t number) {
    const toml::table& table = *node.as_table();
    const toml::node* bytes = table.get("bytes");
    const auto* text = bytes ? bytes->as_string() : nullptr;
    const auto parsed = text ? parseHex(text->get()) : std::nullopt;
    if (table.size() != 1 || !parsed)
        fail(path, node,
             "line " + std::to_string(number) +
                 ": expected a text, or { bytes = \"FE FE ...\" } with hexadecimal pairs");
    return *parsed;
}

Line sourceLine(std::string_view path, const toml::node& node, std::size_t number) {
    Line line;
    if (const auto* text = node.as_string())
        line = textLine(path, node, text->get(), number);
    else if (node.is_table())
        line = bytesLine(path, node, number);
    else
        fail(path, node, "line " + std::to_string(number) + ": expected a text or { bytes = \"..\" }");
    if (std::any_of(line.begin(), line.end(), endsLine))
        fail(path, node,
             "line " + std::to_string(number) +
                 ": the bytes 13, 10 and 26 end a line or the file and cannot stand inside one");
    if (line.size() > radio::kLongestCatLine)
        fail(path, node,
             "line " + std::to_string(number) + " has " + std::to_string(line.size()) +
                 " characters; the station reads " + std::to_string(radio::kLongestCatLine) + " of a line");
    return line;
}

// Letters, digits and the accented letters of code page 437 read as text;
// command bytes of a transceiver do not.
bool readsAsText(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char character) {
        const auto byte = static_cast<std::uint8_t>(character);
        return byte >= 0x20 && byte != 0x7F && byte < 0xB0;
    });
}

std::span<const std::uint8_t> bytesOf(std::string_view line) {
    return {reinterpret_cast<const std::uint8_t*>(line.data()), line.size()};
}

// What the station makes of a line when it sends the command lines: a
// value, the port's set-up, a set-up line it passes over, a command line.
std::string lineComment(const radio::CatLine& line) {
    std::string comment;
    if (line.value) comment = std::string(line.value->meaning) + (line.number ? "" : " (not a number)");
    if (line.programsPort) return "serial set-up: " + line.setUp->describe();
    if (line.setUp && line.setUp->setsDivisor()) return "no valid set-up (divisor only): " + line.setUp->describe();
    if (line.sent) comment += comment.empty() ? "sent" : ", sent without its mark";
    return comment;
}

}  // namespace

BuiltFile buildCatFile(const toml::table& document, std::string_view sourcePath) {
    for (auto&& [key, value] : document)
        if (key.str() != "file" && key.str() != "lines")
            throw sourceError(sourcePath, key.source().begin.line,
                              "unknown key `" + std::string(key.str()) + "`; a CAT file's text has file and lines");
    BuiltFile file{checkedFileName(document, sourcePath), {}, {}};
    const toml::node* lines = document.get("lines");
    if (!lines || !lines->is_array())
        throw sourceError(sourcePath, lines ? lines->source().begin.line : 0, "lines: expected an array of lines");
    std::size_t number = 0;
    for (const toml::node& node : *lines->as_array()) {
        const Line line = sourceLine(sourcePath, node, ++number);
        file.bytes.insert(file.bytes.end(), line.begin(), line.end());
        file.bytes.push_back(radio::kCarriageReturn);
        file.bytes.push_back(radio::kLineFeed);
    }
    const std::string satellite = radio::satelliteOfCatFile(file.fileName);
    if (platform::toCp437(satellite).size() > kLongestSatelliteName)
        file.warnings.push_back(std::string(sourcePath) +
                                ": the station's satellite names have at most 13 characters, so no satellite reads " +
                                file.fileName);
    return file;
}

std::string dumpCatFile(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    std::string out;
    out += "# " + std::string(fileName) + ": CAT file of " + radio::satelliteOfCatFile(fileName) +
           ", a code page 437 text read line by line.\n";
    out += "# Value lines: @ start frequency, & receive correction, % down-link, \xC2\xA3 up-link (MHz);\n";
    out += "# # comments; the first valid set-up line programs the serial port, every line after it is sent.\n";
    out += "# Each line is a text or { bytes = \"..\" }; `kiertola-data build` writes them with CR LF line ends.\n";
    out += "file = " + tomlString(fileName) + "\n";
    out += "lines = [\n";
    const std::vector<std::string> lines = radio::catFileLines(bytes);
    const std::vector<radio::CatLine> read = radio::readCatFile(radio::catFileLinesAsRead(bytes), true);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string text = readsAsText(line) ? tomlString(platform::toUtf8(line))
                                                   : "{ bytes = " + tomlString(hexText(bytesOf(line))) + " }";
        out += withComment("  " + text + ",", lineComment(read[i]), kCommentColumn) + "\n";
    }
    out += "]\n";
    return out;
}

}  // namespace kiertola::datatool
