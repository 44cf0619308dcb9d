/*
 * Converts a satellite's CAT file between its bytes and a TOML source, in both directions.
 * Building takes the entries one at a time through sourceLine, checks the line ends over the whole
 * list, then joins bytes and ends and puts the trailing bytes last. Dumping splits the bytes with
 * the station's own reader, writes each line as text or hexadecimal pairs and notes beside it what
 * the station makes of it. Both directions share the table of line ends, so an end the dump names
 * is one the build accepts. A source that cannot be built throws, while one the station would read
 * only in part, or not at all, gives a warning.
 */
#include "kiertola-data/cat_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "data/file_names.h"
#include "kiertola-data/hex_bytes.h"
#include "kiertola-data/source_error.h"
#include "kiertola-data/toml_text.h"
#include "platform/cp437.h"
#include "radio/cat_file.h"

namespace kiertola::datatool {

namespace {

using Line = std::vector<std::uint8_t>;

// Compared with a length in code page 437 bytes, one for each character. The warning in
// buildCatFile spells out the 13, so the two change together.
constexpr std::size_t kLongestSatelliteName = 13;
constexpr std::size_t kCommentColumn = 34;

// How a line may end in the text source, and the bytes each end is.
struct LineEndForm {
    radio::CatLineEnd end;
    std::string_view name;
    std::string_view bytes;
};
// The name is what a source writes after end =, the bytes are what the file gets. None has no
// bytes, so joining it adds nothing. A new CatLineEnd needs its row here, because formOf counts on
// finding one.
constexpr std::array<LineEndForm, 4> kLineEnds = {{
    {radio::CatLineEnd::CarriageReturnLineFeed, "CR LF", "\r\n"},
    {radio::CatLineEnd::LineFeed, "LF", "\n"},
    {radio::CatLineEnd::CarriageReturn, "CR", "\r"},
    {radio::CatLineEnd::None, "none", ""},
}};

// The end must have a row in kLineEnds: the search result is used as found.
const LineEndForm& formOf(radio::CatLineEnd end) {
    return *std::find_if(kLineEnds.begin(), kLineEnds.end(),
                         [end](const LineEndForm& form) { return form.end == end; });
}

// sourceLine refuses these bytes inside a line, since the file would then read back as other lines
// than the source lists.
bool endsLine(std::uint8_t byte) {
    return byte == radio::kCarriageReturn || byte == radio::kLineFeed || byte == radio::kEndOfFile;
}

[[noreturn]] void fail(std::string_view path, const toml::node& at, std::string_view what) {
    throw sourceError(path, at.source().begin.line, what);
}

std::string lineNumber(std::size_t number) { return "line " + std::to_string(number); }

std::string checkedFileName(const toml::table& document, std::string_view path) {
    const toml::node* node = document.get("file");
    if (!node || !node->is_string()) throw sourceError(path, 0, "file: the CAT file's name is missing");
    const std::string name(node->as_string()->get());
    if (const auto fault = catFileNameFault(name)) fail(path, *node, "file: " + *fault);
    return name;
}

// The round trip finds what code page 437 lacks: a character without a code there does not come
// back as it was, so the comparison fails whatever toCp437 put in its place.
Line textLine(std::string_view path, const toml::node& node, std::string_view utf8, std::size_t number) {
    const std::string cp437 = platform::toCp437(utf8);
    if (platform::toUtf8(cp437) != utf8)
        fail(path, node,
             lineNumber(number) +
                 ": the text holds a character that code page 437 does not have; give its bytes instead");
    return Line(cp437.begin(), cp437.end());
}

constexpr std::string_view kLineForms = "expected a text, or { text = \"..\" } or { bytes = \"FE FE ...\" } with "
                                        "hexadecimal pairs, each with an optional end = \"LF\", \"CR\" or \"none\"";

// One entry of the source, with its bytes and its end kept apart so that checkLineEnds can compare
// neighbours before anything is joined. The node points into the caller's document, which must
// outlive this.
struct SourceLine {
    Line bytes;
    radio::CatLineEnd end = radio::CatLineEnd::CarriageReturnLineFeed;
    const toml::node* node = nullptr;
};

// { text = ".." } or { bytes = ".." }, and the end when it is not CR LF.
SourceLine tableLine(std::string_view path, const toml::node& node, std::size_t number) {
    // sourceLine calls this only after is_table, so the pointer is not null.
    const toml::table& table = *node.as_table();
    const toml::node* text = table.get("text");
    const toml::node* bytes = table.get("bytes");
    const toml::node* end = table.get("end");
    // The first test refuses both keys together as well as neither. The size test catches
    // strangers: { text = "A", edn = "LF" } has two keys but no end, so one is expected and the
    // misspelling does not pass unnoticed.
    if ((text != nullptr) == (bytes != nullptr) || table.size() != 1u + (end ? 1u : 0u))
        fail(path, node, lineNumber(number) + ": " + std::string(kLineForms));
    SourceLine line{{}, radio::CatLineEnd::CarriageReturnLineFeed, &node};
    if (text) {
        if (!text->is_string()) fail(path, node, lineNumber(number) + ": " + std::string(kLineForms));
        line.bytes = textLine(path, node, text->as_string()->get(), number);
    } else {
        // A value that is not a string becomes an empty optional and meets the same refusal as
        // pairs that do not parse.
        const auto parsed = bytes->is_string() ? parseHex(bytes->as_string()->get()) : std::nullopt;
        if (!parsed) fail(path, node, lineNumber(number) + ": " + std::string(kLineForms));
        line.bytes = *parsed;
    }
    if (end) {
        // Null when end is not a string. The search below then matches no row, so end = 10 gets
        // the same message as an unknown name.
        const auto* name = end->as_string();
        const auto form = std::find_if(kLineEnds.begin(), kLineEnds.end(), [&](const LineEndForm& candidate) {
            return name && candidate.name == name->get();
        });
        if (form == kLineEnds.end())
            fail(path, node, lineNumber(number) + ": end: expected \"CR LF\", \"LF\", \"CR\" or \"none\"");
        line.end = form->end;
    }
    return line;
}

// The number counts from 1 and serves only the messages.
SourceLine sourceLine(std::string_view path, const toml::node& node, std::size_t number) {
    SourceLine line;
    if (const auto* text = node.as_string())
        line = {textLine(path, node, text->get(), number), radio::CatLineEnd::CarriageReturnLineFeed, &node};
    else if (node.is_table())
        line = tableLine(path, node, number);
    else
        fail(path, node, lineNumber(number) + ": " + std::string(kLineForms));
    // Tested on the stored bytes, after both forms have come together, so text and bytes entries
    // obey one rule: { bytes = "41 0A" } is refused for its second byte.
    if (std::any_of(line.bytes.begin(), line.bytes.end(), endsLine))
        fail(path, node,
             lineNumber(number) + ": the bytes 13, 10 and 26 end a line or the file and cannot stand inside one");
    return line;
}

// The lines as the station will read them back: a line without an end only
// last, and a CR never followed by an empty line's LF, which would make the
// two one CR LF.
void checkLineEnds(std::string_view path, const std::vector<SourceLine>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        // Without an end a line runs into the next one: "A" with none before "B" would be the
        // single line AB. An empty line without an end adds no byte at all, so nothing of it could
        // be read back.
        if (line.end == radio::CatLineEnd::None && (i + 1 < lines.size() || line.bytes.empty()))
            fail(path, *line.node,
                 lineNumber(i + 1) + ": end = \"none\" is for a last line that is not empty, which the file "
                                     "ends without a line end");
        // "A" with CR and then an empty line with LF give 41 0D 0A, which is one line. An empty
        // line with CR LF in that place gives 41 0D 0D 0A and stays a line of its own, so only LF
        // is refused.
        if (line.end == radio::CatLineEnd::CarriageReturn && i + 1 < lines.size() && lines[i + 1].bytes.empty() &&
            lines[i + 1].end == radio::CatLineEnd::LineFeed)
            fail(path, *lines[i + 1].node,
                 lineNumber(i + 2) + ": an empty line ending with LF after a line ending with CR is read as one "
                                     "CR LF; the station would see one line fewer");
    }
}

// What follows the text: it begins with the end-of-file byte, or the
// station would read it as more lines.
Line trailingBytes(const toml::table& document, std::string_view path) {
    const toml::node* node = document.get("trailingBytes");
    if (!node) return {};
    const auto parsed = node->is_string() ? parseHex(node->as_string()->get()) : std::nullopt;
    // The test for empty comes before front(), which needs at least one byte. A lone "1A" is
    // enough.
    if (!parsed || parsed->empty() || parsed->front() != radio::kEndOfFile)
        fail(path, *node,
             "trailingBytes: expected hexadecimal pairs from the end-of-file byte 1A on, which the station does not "
             "read");
    return *parsed;
}

// A name as a comment can hold it: TOML allows no control character there
// (a satellite name may hold one; `file` gives it escaped).
std::string inComment(std::string_view text) {
    std::string shown(text);
    // The cast matters where char is signed: the bytes of a UTF-8 "ä", C3 A4, would be negative,
    // count as below 0x20 and turn into question marks.
    for (char& character : shown)
        if (static_cast<std::uint8_t>(character) < 0x20 || character == 0x7F) character = '?';
    return shown;
}

// Letters, digits and the accented letters of code page 437 read as text;
// command bytes of a transceiver do not.
bool readsAsText(std::string_view line) {
    // Takes code page 437 bytes. "£" is 9C there, so up-link lines stay text, while a command
    // starting FE is written as pairs. A tab also makes a line go out as pairs, and an empty line
    // counts as text.
    return std::all_of(line.begin(), line.end(), [](char character) {
        const auto byte = static_cast<std::uint8_t>(character);
        return byte >= 0x20 && byte != 0x7F && byte < 0xB0;
    });
}

// A view of the same memory, not a copy: it is good only as long as the line's own data.
std::span<const std::uint8_t> bytesOf(std::string_view line) {
    return {reinterpret_cast<const std::uint8_t*>(line.data()), line.size()};
}

// What the station makes of a line when it sends the command lines: a
// value, the port's set-up, a set-up line it passes over, a command line.
std::string lineComment(const radio::CatLine& line) {
    std::string comment;
    if (line.value) comment = std::string(line.value->meaning) + (line.number ? "" : " (not a number)");
    // The two set-up cases return at once and drop a value remark made above. The line that
    // programs the port must be tested first, since it too has a set-up.
    if (line.programsPort) return "serial set-up: " + line.setUp->describe();
    if (line.setUp && line.setUp->setsDivisor()) return "no valid set-up (divisor only): " + line.setUp->describe();
    // A line can both hold a value and be sent; it then gets both remarks.
    if (line.sent) comment += comment.empty() ? "sent" : ", sent without its mark";
    return comment;
}

}  // namespace

// The tests run in order and the first fault found is the one reported, so a NUL gets its own
// message before the name is compared with the one the station would make.
std::optional<std::string> catFileNameFault(std::string_view name) {
    if (name.find('\0') != std::string_view::npos)
        return std::string("the name holds a NUL character, which no file name can hold");
    // The station makes a CAT file's name as it makes every file name from a
    // name; a name it would have made otherwise is never opened.
    if (data::fileNameFor(name, "") != name)
        return std::string("a plain file name is needed; the station opens no name with \"/\", \"\\\" or a control "
                           "character in it: it puts \"_\" in their place (XY-10/11 has XY-10_11com.dta)");
    if (platform::toUtf8(platform::toCp437(name)) != name)
        return "\"" + std::string(name) +
               "\" holds a character that code page 437 does not have, and the station's satellite names are code "
               "page 437: no satellite reads it";
    if (radio::satelliteOfCatFile(name).empty()) return std::string("the satellite's name comes before \"com.dta\"");
    return std::nullopt;
}

BuiltFile buildCatFile(const toml::table& document, std::string_view sourcePath) {
    // Unknown keys stop the build before anything else is read, so a misspelt trailingBytes cannot
    // quietly leave its bytes out of the file.
    for (auto&& [key, value] : document)
        if (key.str() != "file" && key.str() != "lines" && key.str() != "trailingBytes")
            throw sourceError(sourcePath, key.source().begin.line,
                              "unknown key `" + std::string(key.str()) +
                                  "`; a CAT file's text has file, lines and trailingBytes");
    BuiltFile file{checkedFileName(document, sourcePath), {}, {}};
    const toml::node* lines = document.get("lines");
    if (!lines || !lines->is_array())
        throw sourceError(sourcePath, lines ? lines->source().begin.line : 0, "lines: expected an array of lines");
    std::vector<SourceLine> read;
    // The size is taken before the entry is added, so the first line is number 1.
    for (const toml::node& node : *lines->as_array()) read.push_back(sourceLine(sourcePath, node, read.size() + 1));
    // This needs the complete list, because whether an end is allowed depends on the line after
    // it.
    checkLineEnds(sourcePath, read);
    for (std::size_t i = 0; i < read.size(); ++i) {
        const SourceLine& line = read[i];
        // Only a warning: the line still goes into the file whole.
        if (line.bytes.size() > radio::kLongestCatLine)
            file.warnings.push_back(std::string(sourcePath) + ":" + std::to_string(line.node->source().begin.line) +
                                    ": " + lineNumber(i + 1) + " has " + std::to_string(line.bytes.size()) +
                                    " characters; the station reads the first " +
                                    std::to_string(radio::kLongestCatLine));
        const std::string_view end = formOf(line.end).bytes;
        file.bytes.insert(file.bytes.end(), line.bytes.begin(), line.bytes.end());
        file.bytes.insert(file.bytes.end(), end.begin(), end.end());
    }
    const Line after = trailingBytes(document, sourcePath);
    file.bytes.insert(file.bytes.end(), after.begin(), after.end());
    // The file name is UTF-8, where "Ä" takes two bytes; converting first counts it as one
    // character. "SO-50com.dta" gives 5 and no warning.
    const std::size_t nameLength = platform::toCp437(radio::satelliteOfCatFile(file.fileName)).size();
    if (nameLength > kLongestSatelliteName)
        file.warnings.push_back(std::string(sourcePath) +
                                ": the station's satellite names have at most 13 characters, so no satellite reads " +
                                file.fileName);
    // checkedFileName has already refused a name with nothing before the suffix, so this means
    // exactly one character.
    if (nameLength < 2)
        file.warnings.push_back(std::string(sourcePath) +
                                ": a satellite name of one character marks an empty slot of the element file, so no "
                                "satellite reads " +
                                file.fileName);
    return file;
}

std::string dumpCatFile(std::string_view fileName, std::span<const std::uint8_t> bytes) {
    std::string out;
    out += "# " + inComment(fileName) + ": CAT file of " + inComment(radio::satelliteOfCatFile(fileName)) +
           ", a code page 437 text read line by line.\n";
    // C2 A3 is "£" in UTF-8, written as escapes so that the output does not depend on how the
    // compiler reads this source.
    out += "# Value lines: @ start frequency, & receive correction, % down-link, \xC2\xA3 up-link (MHz);\n";
    out += "# # comments; the first valid set-up line programs the serial port, every line after it is sent.\n";
    out += "# Each line is a text, { text = \"..\" } or { bytes = \"..\" }; `kiertola-data build` ends it with CR LF\n";
    out += "# unless its end says otherwise (\"LF\", \"CR\", \"none\"). trailingBytes: from the end-of-file byte on.\n";
    out += "file = " + tomlString(fileName) + "\n";
    out += "lines = [\n";
    const radio::CatFileText text = radio::splitCatFile(bytes);
    // The loop pairs read[i] with text.lines[i], so both readings must cut the bytes into the same
    // lines in the same order.
    const std::vector<radio::CatLine> read = radio::readCatFile(radio::catFileLinesAsRead(bytes), true);
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const radio::CatFileLine& line = text.lines[i];
        const bool asText = readsAsText(line.text);
        const std::string value =
            asText ? tomlString(platform::toUtf8(line.text)) : tomlString(hexText(bytesOf(line.text)));
        std::string entry;
        // CR LF is what the build assumes, so such a line needs no end, and as text no table
        // either. A text line ending with LF becomes { text = "..", end = "LF" }.
        if (line.end == radio::CatLineEnd::CarriageReturnLineFeed)
            entry = asText ? value : "{ bytes = " + value + " }";
        else
            entry = std::string("{ ") + (asText ? "text" : "bytes") + " = " + value + ", end = " +
                    tomlString(formOf(line.end).name) + " }";
        std::string comment = lineComment(read[i]);
        // The line above is written in full; the remark only tells where the station stops
        // reading.
        if (line.text.size() > radio::kLongestCatLine)
            comment += std::string(comment.empty() ? "" : "; ") + "the station reads the first " +
                       std::to_string(radio::kLongestCatLine) + " characters";
        out += withComment("  " + entry + ",", comment, kCommentColumn) + "\n";
    }
    out += "]\n";
    // The key is left out when nothing follows the text, since the build refuses an empty
    // trailingBytes.
    if (text.textEnd < bytes.size())
        out += "trailingBytes = " + tomlString(hexText(bytes.subspan(text.textEnd))) + "\n";
    return out;
}

}  // namespace kiertola::datatool
