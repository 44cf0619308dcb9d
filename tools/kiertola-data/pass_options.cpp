/*
 * Reads the arguments once from left to right and sorts them into satellite names, flags and
 * options with a value, which take() converts and checks against their ranges. What is not given
 * keeps its default or stays an empty optional, so later code can tell "not given" from a value.
 * Rules between options are checked after the loop, because the options may come in any order. The
 * first fault found ends the parsing with a CommandLineError.
 */
#include "kiertola-data/pass_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "data/station.h"
#include "kiertola-data/command_line.h"

namespace kiertola::datatool {

namespace {

// The years the station's sidereal formula holds for, within its two-digit
// years.
constexpr int kFirstYear = 1989;
constexpr int kLastYear = 2099;

constexpr std::string_view kFlags[] = {"--force", "--list", "--json"};
// Each of these needs a value and may be given once, while a flag may be repeated. A name added
// here also needs its line in take(), or its value would be accepted and dropped.
constexpr std::string_view kValued[] = {"--dir",  "--station",       "--days",  "--from",
                                        "--step", "--min-elevation", "--orbit", "--page-lines"};

bool isOneOf(std::string_view name, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Being noreturn, it lets orbitModel end in a call to it without a return value.
[[noreturn]] void refuse(const std::string& what) { throw CommandLineError("passes: " + what); }

int wholeNumber(std::string_view option, std::string_view text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the text, so "10x" is refused, as are an empty text and a
    // number too large for int.
    if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        refuse(std::string(option) + " needs a whole number from " + std::to_string(lowest) + " to " +
               std::to_string(highest) + ", not \"" + std::string(text) + "\"");
    return value;
}

double elevation(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", and a NaN would pass both range comparisons, hence
    // isfinite. -10 and 89.9 are accepted, 90 is not. The message spells the limits out, so it
    // must change with the constants.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < kLowestMinElevationDeg || value >= kHighestMinElevationDeg)
        refuse("--min-elevation needs degrees from -10 up to 90, not \"" + std::string(text) + "\"");
    return value;
}

std::chrono::sys_days date(std::string_view text) {
    const auto digits = [&](std::size_t at, std::size_t count) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
        // A field that is not a number over its whole width gives -1: "1-" stops after one
        // character.
        return error == std::errc() && end == text.data() + at + count ? value : -1;
    };
    // The length is tested before the fixed positions are read, and digits() runs only on text of
    // this shape, so it stays within the ten characters.
    const bool shaped =
        text.size() == 10 && text[4] == '-' && text[7] == '-' &&
        std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
    const std::chrono::year_month_day day{std::chrono::year(shaped ? digits(0, 4) : 0),
                                          std::chrono::month(static_cast<unsigned>(shaped ? digits(5, 2) : 0)),
                                          std::chrono::day(static_cast<unsigned>(shaped ? digits(8, 2) : 0))};
    // ok() refuses days the calendar lacks, such as 2026-02-30. Both limit years are themselves
    // accepted.
    if (!shaped || !day.ok() || day.year() < std::chrono::year(kFirstYear) || day.year() > std::chrono::year(kLastYear))
        refuse("--from needs a date YYYY-MM-DD from " + std::to_string(kFirstYear) + " to " +
               std::to_string(kLastYear) + ", not \"" + std::string(text) + "\"");
    return std::chrono::sys_days(day);
}

OrbitModel orbitModel(std::string_view text) {
    if (text == "kepler") return OrbitModel::Station;
    if (text == "sgp4") return OrbitModel::Sgp4;
    refuse("--orbit is kepler or sgp4, not \"" + std::string(text) + "\"");
}

// The caller has already found the name among kValued, so one of these lines applies and no case
// for an unknown name is needed.
void take(PassOptions& options, std::string_view name, const std::string& value) {
    if (name == "--dir") options.directory = value;
    if (name == "--station") options.station = wholeNumber(name, value, 1, static_cast<int>(data::kStationRecords));
    if (name == "--days") options.days = wholeNumber(name, value, 1, kMostDays);
    if (name == "--from") options.from = date(value);
    if (name == "--step") options.stepMinutes = wholeNumber(name, value, 1, kMinutesPerDay);
    if (name == "--min-elevation") options.minElevationDeg = elevation(value);
    if (name == "--orbit") options.orbit = orbitModel(value);
    if (name == "--page-lines") options.pageLines = wholeNumber(name, value, kFewestPageLines, kMostPageLines);
}

}  // namespace

PassOptions parsePassOptions(std::span<const std::string> arguments) {
    PassOptions options;
    std::vector<std::string_view> seen;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            // After "--" everything is a satellite name, even one that begins with a hyphen.
            options.satellites.insert(options.satellites.end(), arguments.begin() + static_cast<long>(i) + 1,
                                      arguments.end());
            break;
        }
        // An empty argument and a lone "-" count as names; the size test comes first so that
        // argument[0] exists.
        if (argument.size() < 2 || argument[0] != '-') {
            options.satellites.push_back(argument);
            continue;
        }
        const auto equals = argument.find('=');
        // Without "=" the whole argument is the name. The split is at the first "=", so --dir=a=b
        // gives the directory "a=b".
        const std::string name = argument.substr(0, equals);
        if (isOneOf(name, kFlags)) {
            if (equals != std::string::npos) refuse(name + " takes no value");
            if (name == "--force") options.force = true;
            if (name == "--list") options.list = true;
            // --json implies --list, so the two checks after the loop apply to it as well.
            if (name == "--json") options.list = options.json = true;
            continue;
        }
        const auto option = std::find(std::begin(kValued), std::end(kValued), name);
        if (option == std::end(kValued)) refuse("unknown option " + name);
        if (std::find(seen.begin(), seen.end(), *option) != seen.end()) refuse(name + " is given twice");
        // The view kept is of the constant in kValued; one of the local name would dangle after
        // this round of the loop.
        seen.push_back(*option);
        if (equals == std::string::npos && i + 1 >= arguments.size()) refuse(name + " needs a value");
        // ++i consumes the next argument as the value, so the loop does not take it for a name or
        // an option: in "--min-elevation -5" the -5 is the value.
        take(options, name, equals == std::string::npos ? arguments[++i] : argument.substr(equals + 1));
    }
    // pageLines is tested for being given, whatever its number.
    if (options.list && options.pageLines) refuse("--list writes no file, so --page-lines goes without it");
    if (options.list && options.force) refuse("--list writes no file, so --force goes without it");
    return options;
}

}  // namespace kiertola::datatool
