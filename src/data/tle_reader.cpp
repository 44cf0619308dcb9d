#include "data/tle_reader.h"

#include <charconv>
#include <optional>

namespace kiertola::data {

namespace {

constexpr std::size_t kElementLineLength = 69;

// The number counts every line of the input, blank ones too. The text is a view, so a NumberedLine
// must not outlive the string given to readTle.
struct NumberedLine {
    std::size_t number = 0;
    std::string_view text;
};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Blank lines stay in the result so that the numbers match those an editor shows: "A\n\nB\n" gives
// 1 "A", 2 "" and 3 "B", and the final newline starts no fourth line.
std::vector<NumberedLine> numberedLines(std::string_view text) {
    std::vector<NumberedLine> lines;
    std::size_t number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without this a CRLF ending or padding would make a good line longer than 69 characters.
        // Leading blanks are kept, because removing them would shift the columns.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        lines.push_back({++number, line});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool isElementLine(std::string_view line, char which) { return line.size() >= 2 && line[0] == which && line[1] == ' '; }

// A field given by its columns, counted from 1 as element sets are described.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
    // Columns 3 to 7 are five characters from index 2. substr throws when the first column lies
    // beyond the end and shortens the field when the last one does, so the line's length must be
    // checked before.
    return line.substr(first - 1, last - first + 1);
}

// A field of an element set is written with digits, a sign, a point and an
// exponent only; "nan", "inf" and the like are no numbers there.
bool holdsOnlyNumberCharacters(std::string_view text) {
    return text.find_first_not_of("0123456789+-.eE") == std::string_view::npos;
}

// from_chars accepts no leading plus and stops at the first character that does not fit. So the
// plus is removed here, and the end is compared: "12.5-3" is refused instead of being read as
// 12.5. A blank field is no number.
std::optional<double> parseReal(std::string_view text) {
    text = trimmed(text);
    if (!holdsOnlyNumberCharacters(text)) return std::nullopt;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A blank inside the digits, as in "1 2", stops the conversion early and is refused. A minus sign
// is accepted here; whole() rejects negative values.
std::optional<long> parseWhole(std::string_view text, bool blankIsZero) {
    text = trimmed(text);
    if (text.empty()) return blankIsZero ? std::optional<long>(0) : std::nullopt;
    long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A field in the exponent form of element lines: a sign, five digits after
// an implied point, and the exponent's sign and digit (" 28098-4" is
// 0.28098e-4, "-13525-3" is -0.13525e-3). A blank field is 0.
std::optional<double> parseExponentField(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return 0.0;
    if (text.size() < 3) return std::nullopt;
    // The exponent is found from the end, so the mantissa may have fewer than five digits. The
    // size test above leaves at least one character in front of it.
    const char exponentSign = text[text.size() - 2];
    const char exponentDigit = text.back();
    if ((exponentSign != '+' && exponentSign != '-') || exponentDigit < '0' || exponentDigit > '9') return std::nullopt;
    std::string_view mantissa = text.substr(0, text.size() - 2);
    std::string number;
    if (mantissa.front() == '-' || mantissa.front() == '+') {
        if (mantissa.front() == '-') number += '-';
        mantissa.remove_prefix(1);
    }
    // A bare sign, as in "--4", leaves an empty mantissa and is refused, as is a written point or
    // a second sign.
    if (mantissa.empty() || mantissa.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // With the point and the exponent put into the text, from_chars rounds once from the decimal
    // digits; scaling a parsed integer by a power of ten could round a second time.
    number += "0.";
    number += mantissa;
    number += 'e';
    number += exponentSign;
    number += exponentDigit;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc{} || result.ptr != number.data() + number.size()) return std::nullopt;
    return value;
}

// The fewest digits that read back as the same double, so a limit shows as 0.1 without a tail of
// binary error. Such a text has at most 24 characters, which fits the buffer.
std::string shortest(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Checks one pair of lines. Problems gather in problems_ and are not cleared, so an object serves
// for one call of read; a second call would report the first call's problems again.
class SetReader {
public:
    SetReader(NumberedLine line1, NumberedLine line2, const TleRules& rules)
        : line1_(line1), line2_(line2), rules_(rules) {}

    // The set, or the problems of its lines.
    std::optional<TleElementSet> read(std::vector<TleProblem>& problems) {
        // Both lines are checked, so a set with two bad lines names both.
        const bool firstLengthGood = checkLength(line1_);
        const bool secondLengthGood = checkLength(line2_);
        // Both lines must have their 69 characters before any column is read: the checksum digit
        // is taken by index, and columns() would throw or return a shortened field.
        if (!firstLengthGood || !secondLengthGood) {
            problems.insert(problems.end(), problems_.begin(), problems_.end());
            return std::nullopt;
        }
        checkChecksum(line1_);
        checkChecksum(line2_);
        TleElementSet set;
        set.line1 = std::string(line1_.text);
        set.line2 = std::string(line2_.text);
        set.catalogNumber = std::string(trimmed(columns(line1_.text, 3, 7)));
        if (trimmed(columns(line2_.text, 3, 7)) != set.catalogNumber)
            report(line2_, "catalogue number " + std::string(trimmed(columns(line2_.text, 3, 7))) +
                               " differs from line " + std::to_string(line1_.number) + "'s " + set.catalogNumber);
        readFields(set);
        problems.insert(problems.end(), problems_.begin(), problems_.end());
        // A field that failed was given 0 so that the remaining fields could still be checked.
        // Returning nothing here keeps those zeros from passing as values.
        if (!problems_.empty()) return std::nullopt;
        return set;
    }

private:
    NumberedLine line1_;
    NumberedLine line2_;
    TleRules rules_;
    std::vector<TleProblem> problems_;

    void report(const NumberedLine& line, std::string message) {
        problems_.push_back({line.number, std::move(message)});
    }

    bool checkLength(const NumberedLine& line) {
        if (line.text.size() == kElementLineLength) return true;
        report(line, "an element line has 69 characters, this one " + std::to_string(line.text.size()));
        return false;
    }

    void checkChecksum(const NumberedLine& line) {
        // Column 69 is index 68, which exists because checkLength has passed. A character that is
        // no digit gets its own message, since subtracting '0' from it would give a meaningless
        // number.
        const char given = line.text[kElementLineLength - 1];
        const int expected = tleChecksum(line.text);
        if (given < '0' || given > '9')
            report(line, "column 69 holds \"" + std::string(1, given) + "\" where the checksum digit " +
                             std::to_string(expected) + " belongs");
        else if (given - '0' != expected)
            report(line, "checksum " + std::string(1, given) + " in column 69, but the line's digits give " +
                             std::to_string(expected));
    }

    // Reads a decimal field and accepts both limits themselves. With impliedPoint the digits get
    // "0." in front, so "0006703" is read as 0.0006703. On failure the problem is recorded and 0
    // returned.
    double real(const NumberedLine& line, std::size_t first, std::size_t last, std::string_view what, double lowest,
                double highest, bool impliedPoint = false) {
        const std::string_view text = columns(line.text, first, last);
        const std::optional<double> value =
            parseReal(impliedPoint ? "0." + std::string(trimmed(text)) : std::string(text));
        const std::string place =
            "columns " + std::to_string(first) + "-" + std::to_string(last) + " (" + std::string(what) + ") ";
        if (!value) {
            report(line, place + "\"" + std::string(text) + "\" is not a number");
            return 0;
        }
        // Written as a negated test so that a NaN, which fails every comparison, would count as
        // outside.
        if (!(*value >= lowest && *value <= highest)) {
            report(line, place + "\"" + std::string(trimmed(text)) + "\" lies outside " + shortest(lowest) + " to " +
                             shortest(highest));
            return 0;
        }
        return *value;
    }

    long whole(const NumberedLine& line, std::size_t first, std::size_t last, std::string_view what) {
        const std::string_view text = columns(line.text, first, last);
        // A blank field counts as 0 here, so a set whose revolution number is left blank is still
        // accepted.
        const std::optional<long> value = parseWhole(text, true);
        if (!value || *value < 0) {
            report(line, "columns " + std::to_string(first) + "-" + std::to_string(last) + " (" + std::string(what) +
                             ") \"" + std::string(text) + "\" is not a whole number");
            return 0;
        }
        return *value;
    }

    double exponentField(const NumberedLine& line, std::size_t first, std::size_t last, std::string_view what) {
        const std::string_view text = columns(line.text, first, last);
        const std::optional<double> value = parseExponentField(text);
        if (!value) {
            report(line, "columns " + std::to_string(first) + "-" + std::to_string(last) + " (" + std::string(what) +
                             ") \"" + std::string(text) + "\" is not a number");
            return 0;
        }
        return *value;
    }

    void readFields(TleElementSet& set) {
        set.epochYear = static_cast<int>(whole(line1_, 19, 20, "epoch year"));
        // Day 1.0 is the start of 1 January, so the last day of a leap year, 366 with its
        // fraction, runs up to 367.
        set.epochDay = real(line1_, 21, 32, "epoch day", 1.0, 367.0);
        set.meanMotionHalfChange = real(line1_, 34, 43, "first derivative of mean motion", -1.0, 1.0);
        set.meanMotionSixthSecond = exponentField(line1_, 45, 52, "second derivative of mean motion");
        set.bstar = exponentField(line1_, 54, 61, "drag term B*");
        set.inclination = real(line2_, 9, 16, "inclination", 0.0, 180.0);
        set.raan = real(line2_, 18, 25, "right ascension of the node", 0.0, 360.0);
        // The upper limit is the largest value that seven digits after the implied point can give.
        set.eccentricity = real(line2_, 27, 33, "eccentricity", 0.0, 0.9999999, true);
        set.argPerigee = real(line2_, 35, 42, "argument of perigee", 0.0, 360.0);
        set.meanAnomaly = real(line2_, 44, 51, "mean anomaly", 0.0, 360.0);
        // The lower limit comes from the caller's rules: a mean motion of 0.05 is refused under
        // kStationTleRules and accepted under kFieldTleRules.
        set.meanMotion = real(line2_, 53, 63, "mean motion", rules_.slowestMeanMotion, 20.0);
        set.revolutionNumber = whole(line2_, 64, 68, "revolution number");
    }
};

// "0 ISS" gives "ISS". The blank must follow the zero, so a name such as "0X" keeps it.
std::string nameOf(std::string_view line) {
    line = trimmed(line);
    if (line.size() >= 2 && line[0] == '0' && line[1] == ' ') line = trimmed(line.substr(2));
    return std::string(line);
}

}  // namespace

int tleChecksum(std::string_view line) {
    int sum = 0;
    // Stops before index 68, so the checksum digit does not count towards itself, and at the end
    // of a shorter line. "1 25544U" adds up to 21 and gives 1; letters, blanks, points and plus
    // signs add nothing.
    for (std::size_t i = 0; i + 1 < kElementLineLength && i < line.size(); ++i) {
        if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
        if (line[i] == '-') sum += 1;
    }
    return sum % 10;
}

int fullYear(int twoDigitYear) { return twoDigitYear < 57 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

TleReading readTle(std::string_view text, const TleRules& rules) {
    // Files saved by some editors start with a byte order mark, which is no
    // part of the first name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    TleReading reading;
    std::vector<NumberedLine> lines;
    for (const NumberedLine& line : numberedLines(text))
        if (!trimmed(line.text).empty()) lines.push_back(line);

    // The latest name line not yet followed by element lines. Each branch that handles an element
    // line clears it, so a name cannot pass to a later set.
    std::optional<NumberedLine> pendingName;
    const auto dropPendingName = [&](std::string_view why) {
        if (pendingName)
            reading.problems.push_back(
                {pendingName->number, "\"" + nameOf(pendingName->text) + "\" " + std::string(why)});
        pendingName.reset();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const NumberedLine& line = lines[i];
        if (isElementLine(line.text, '1')) {
            if (i + 1 >= lines.size() || !isElementLine(lines[i + 1].text, '2')) {
                // A set without a name line is named in messages by columns 3 to 7, its catalogue
                // number. The set's own name stays empty in that case.
                const std::string name =
                    pendingName ? nameOf(pendingName->text) : std::string(trimmed(line.text.substr(2, 5)));
                reading.problems.push_back(
                    {line.number, "line 1 of an element set without its line 2; element set " + name + " left out"});
                pendingName.reset();
                continue;
            }
            SetReader reader(line, lines[i + 1], rules);
            std::vector<TleProblem> problems;
            std::optional<TleElementSet> set = reader.read(problems);
            const std::string name =
                pendingName ? nameOf(pendingName->text) : std::string(trimmed(line.text.substr(2, 5)));
            for (TleProblem& problem : problems) problem.message += "; element set " + name + " left out";
            reading.problems.insert(reading.problems.end(), problems.begin(), problems.end());
            if (set) {
                set->name = pendingName ? nameOf(pendingName->text) : std::string();
                set->firstLine = pendingName ? pendingName->number : line.number;
                reading.sets.push_back(std::move(*set));
            }
            pendingName.reset();
            ++i;
        } else if (isElementLine(line.text, '2')) {
            const std::string name =
                pendingName ? nameOf(pendingName->text) : std::string(trimmed(line.text.substr(2, 5)));
            reading.problems.push_back(
                {line.number, "line 2 of an element set without its line 1; element set " + name + " left out"});
            pendingName.reset();
        } else {
            // Two name lines in a row: the earlier one is reported and the later one takes its
            // place.
            dropPendingName("has no element lines after it");
            pendingName = line;
        }
    }
    // A name at the very end of the text has no later line to push it out, so it is reported here.
    dropPendingName("has no element lines after it");
    return reading;
}

}  // namespace kiertola::data
