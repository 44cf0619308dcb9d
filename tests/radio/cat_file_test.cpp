/*
 * Checks how a satellite's CAT file turns from raw bytes into a list of actions, one stage at a
 * time. The bytes are split into lines, a line is then taken as a value, a comment or a serial
 * set-up, and readCatFile joins these steps and marks which line programs the port and which are
 * sent. Order matters there: the same text has another effect before a valid set-up line than
 * after it. The tests work on literals alone, so they share no state and need neither a file on
 * disk nor a port.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "radio/cat_file.h"

namespace kiertola::radio {
namespace {

using Lines = std::vector<std::string>;

// Copies by length, not up to a zero byte, so a command with 0x00 inside reaches the splitter
// whole. The braces pick the constructor for an iterator range, since the iterators cannot become
// bytes themselves.
std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// CR LF is one end, but CR LF followed by LF is two. An end that closes the last line opens no
// empty line after it, and an empty file has no lines at all.
TEST(CatFileLines, LinesEndAtAnyDosOrUnixEndAndTheFileAtByte26) {
    struct Case {
        std::string_view bytes;
        Lines lines;
    };
    using namespace std::literals;
    // The sv suffix keeps a literal's full length, where a plain C string would stop at \x00.
    // "\x1A" and "b" stand apart because a hex escape takes in all hex digits that follow, and b
    // is one.
    const Case cases[] = {
        {"@436.795\r\ncom1 9600baud 8bit 1stop\r\n"sv, {"@436.795", "com1 9600baud 8bit 1stop"}},
        {"a\nb\rc"sv, {"a", "b", "c"}},                      // LF, CR, and a last line without an end
        {"a\r\n\r\n\nb\r\n"sv, {"a", "", "", "b"}},            // empty lines count
        {"a\r\n\x1A" "b\r\n"sv, {"a"}},                       // nothing after the end-of-file byte
        {"\xFE\xFE\x60\xE0\x00\xFD\r\n"sv, {"\xFE\xFE\x60\xE0\x00\xFD"s}},  // command bytes as they are
        {""sv, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(catFileLines(bytesOf(c.bytes)), c.lines) << c.bytes;
}

// A line without one of the four marks, the empty line included, gives no value at all, which
// leaves it free to be a set-up line or a command.
TEST(CatFileLines, TheFirstCharacterGivesTheKind) {
    EXPECT_EQ(catValueLine("@436.795")->value, CatValue::StartFrequency);
    EXPECT_EQ(catValueLine("&-0.002")->value, CatValue::ReceiveCorrection);
    EXPECT_EQ(catValueLine("%145.900")->value, CatValue::DownLink);
    // Two literals again, or the digits of 145 would be read as part of the hex escape.
    EXPECT_EQ(catValueLine("\x9C" "145.850")->value, CatValue::UpLink);
    EXPECT_FALSE(catValueLine("com1 9600baud 8bit 1stop"));
    EXPECT_FALSE(catValueLine(""));
    EXPECT_TRUE(isCatComment("# SO-50"));
    EXPECT_FALSE(isCatComment(" # not at the start"));
}

// Something must stand before "com.dta", or the satellite would have no name. A name is built with
// the suffix in lower case, while one that is found may have it in either.
TEST(CatFileNames, TheSatelliteNameAndTheSuffixInEitherCase) {
    EXPECT_EQ(catFileName("SO-50"), "SO-50com.dta");
    EXPECT_TRUE(isCatFileName("SO-50COM.DTA"));
    EXPECT_FALSE(isCatFileName("com.dta"));
    EXPECT_FALSE(isCatFileName("SO-50com.txt"));
    EXPECT_EQ(satelliteOfCatFile("AO-7com.dta"), "AO-7");
}

// The 20 characters past the limit are dropped, not carried over into a line of their own: two
// lines come back, and "next" is the second.
TEST(CatFileLines, TheStationReadsEightyCharactersOfALine) {
    const std::string longLine(100, 'x');
    const std::string text = longLine + "\r\nnext\r\n";
    const Lines lines = catFileLinesAsRead(bytesOf(text));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(80, 'x'));
    EXPECT_EQ(lines[1], "next");
}

// The whole rest of the line must be the number, so a decimal comma or a trailing letter refuses
// it. Forms that strtod would accept, such as inf, nan and hexadecimal, are refused too, and 1e999
// gives no value instead of infinity.
TEST(CatNumber, ADecimalRealWithBlanksAroundItAndNothingElse) {
    const struct {
        std::string_view rest;
        std::optional<double> value;
    } cases[] = {
        {"436.795", 436.795}, {" 145.9 ", 145.9},  {"-0.002", -0.002}, {"+1.5", 1.5},   {"1.45e2", 145.0},
        {"0", 0.0},           {"", std::nullopt}, {"  ", std::nullopt}, {"145,900", std::nullopt},
        {"145.9x", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x1p3", std::nullopt},
        {"1e999", std::nullopt}, {"1 2", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(catNumber(c.rest), c.value) << '"' << c.rest << '"';
}

// The divisor is 115200 over the rate: 1200 baud gives 96. The line control byte is a sum: 7 data
// bits give 0x02, 2 stop bits 0x04 and even parity 0x18, together 0x1E. Parity may be left out,
// but port, rate, data bits and stop bits are all needed for a valid line.
TEST(CatSetUpLine, EveryItemInAnyOrderAndTheLineControlByte) {
    // Base and divisor are optional because each is found by itself, so a line that is not valid
    // can still give one or both.
    const struct {
        std::string_view line;
        std::optional<std::uint16_t> base, divisor;
        bool valid;
        std::uint8_t lineControl;
    } cases[] = {
        {"com1 9600baud 8bit 1stop", 0x3F8, 12, true, 0x03},
        {"com2 1200baud 7bit even 2stop", 0x2F8, 96, true, 0x1E},
        {"com3 2400baud 7bit even 1stop", 0x3E8, 48, true, 0x1A},
        {"com4 4800baud 8bit odd 1stop", 0x2E8, 24, true, 0x0B},
        {"1stop 8bit 300baud com1", 0x3F8, 384, true, 0x03},        // any order
        {"com1 9600baud 8bit 2stop", 0x3F8, 12, true, 0x07},
        {"com1 9600baud 5bit 1.5stop", 0x3F8, 12, true, 0x04},      // "5" before "stop": two
        {"com1 9600baud 6bit odd even 1stop", 0x3F8, 12, true, 0x19},  // "even" wins
        {"com1 9600 baud 8bit 1stop", 0x3F8, std::nullopt, false, 0},  // the place three before is "0"
        {"com1 9600baud 9bit 1stop", 0x3F8, 12, false, 0},           // port and rate only
        {"com1 9600baud 8bit 3stop", 0x3F8, 12, false, 0},
        {"com5 9600baud 8bit 1stop", std::nullopt, 12, false, 0},
        {"COM1 9600BAUD 8BIT 1STOP", std::nullopt, std::nullopt, false, 0},  // keywords in lower case
        {"com1 8bit 1stop", 0x3F8, std::nullopt, false, 0},
        {"com1 9600baud 1stop", 0x3F8, 12, false, 0},
        {"com1 9600baud 8bit", 0x3F8, 12, false, 0},
        {"baud com", std::nullopt, std::nullopt, false, 0},          // nothing before "baud"; "com" ends the line
    };
    for (const auto& c : cases) {
        const CatSetUp setUp = parseCatSetUp(c.line);
        EXPECT_EQ(setUp.portBase, c.base) << c.line;
        EXPECT_EQ(setUp.divisor, c.divisor) << c.line;
        EXPECT_EQ(setUp.valid(), c.valid) << c.line;
        // The 0 in the rows that are not valid is a filler and is not compared.
        if (c.valid) {
            EXPECT_EQ(setUp.lineControl(), c.lineControl) << c.line;
        }
    }
    EXPECT_EQ(parseCatSetUp("com2 1200baud 7bit even 2stop").describe(), "COM2 0x2f8, 1200 baud, 7E2");
    // A size that is refused and a stop count that is missing both show as a question mark, while
    // a missing parity word simply means N.
    EXPECT_EQ(parseCatSetUp("com1 9600baud 9bit").describe(), "COM1 0x3f8, 9600 baud, ?N?");
}

// What each line of a file does: taken as a value, programs the port, is sent.
std::vector<std::string> partsOf(const std::vector<CatLine>& read) {
    std::vector<std::string> parts;
    for (const CatLine& line : read) {
        // The text goes in even when the line does nothing, so a lost, extra or misplaced line
        // also breaks the comparison.
        std::string part = line.text + ":";
        if (line.value) part += line.number ? " value" : " not a number";
        // Kept apart from " port" because a line can set the divisor without being valid as a
        // whole.
        if (line.setUp && line.setUp->setsDivisor()) part += " divisor";
        if (line.programsPort) part += " port";
        if (line.sent) part += " sent";
        parts.push_back(part);
    }
    return parts;
}

// The 9bit line sets the divisor but does not program the port, so reading goes on looking for a
// set-up. The 8bit line ends that search: the com2 line further down is sent as text and no longer
// parsed for the port.
TEST(ReadCatFile, TheFirstValidSetUpLineProgramsThePortAndEveryLineAfterItIsSent) {
    const Lines file = {"# SO-50",  "@145.900",  "com1 9600baud 9bit 1stop", "com1 9600baud 8bit 1stop",
                        "FE1",      "# comment", "",                         "%145.800",
                        "com2 1200baud 7bit even 2stop"};
    EXPECT_EQ(partsOf(readCatFile(file, true)), (Lines{
                                                    "# SO-50:",
                                                    "145.900: value",
                                                    "com1 9600baud 9bit 1stop: divisor",  // tried, not valid
                                                    "com1 9600baud 8bit 1stop: divisor port",
                                                    "FE1: sent",
                                                    "# comment:",  // comments are never sent
                                                    ": sent",      // an empty line is
                                                    "145.800: value sent",  // a value line too, without its mark
                                                    "com2 1200baud 7bit even 2stop: sent",
                                                }));
    // Without sending only the values count.
    EXPECT_EQ(partsOf(readCatFile(file, false)),
              (Lines{"# SO-50:", "145.900: value", "com1 9600baud 9bit 1stop:", "com1 9600baud 8bit 1stop:", "FE1:",
                     "# comment:", ":", "145.800: value", "com2 1200baud 7bit even 2stop:"}));
    // A mark with an unreadable number still makes a value line: the mark is gone from its text,
    // and the line is reported instead of passed over.
    EXPECT_EQ(partsOf(readCatFile({"@abc", "com1 9600baud 8bit 1stop"}, false)),
              (Lines{"abc: not a number", "com1 9600baud 8bit 1stop:"}));
}

}  // namespace
}  // namespace kiertola::radio
