/*
 * Lays out the samples of a pass scan as table text and later recognises such a table by its
 * title. The text is built from the top down: title, column header, then the samples dealt out to
 * their days in a single pass, which is why they must come in time order. The writer and the
 * recogniser share the maker's name, which has to stay the last word of the title line.
 */
#include "kiertola-data/pass_table.h"

#include <algorithm>
#include <cmath>

#include "data/file_names.h"
#include "data/numbers.h"
#include "platform/cp437.h"
#include "screen/screen.h"

namespace kiertola::datatool {

namespace {

using data::formatInteger;
using data::formatReal;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kMaker = "kiertola-data";
constexpr std::string_view kColumnHeader = " UTC    Az    El   Range km   Lat     Lon";
constexpr std::string_view kDateRule = "------------------------";

std::string_view modelName(OrbitModel model) { return model == OrbitModel::Sgp4 ? "sgp4" : "kepler"; }

// "60.17 N", "70.67 W".
std::string hemisphereText(double degrees, char positive, char negative) {
    // The sign is carried by the letter alone: -70.67 with 'E' and 'W' gives "70.67 W". Zero takes
    // the positive letter.
    return formatReal(std::fabs(degrees), 0, 2) + " " + (degrees < 0 ? negative : positive);
}

// "26315.81862307", as the element lines write an epoch.
std::string epochText(const ElementEpoch& epoch) {
    // Padding blanks become zeros, so day 5.5 gives "005.50000000" and the year and day can be
    // joined without a gap.
    std::string day = formatReal(epoch.day, 12, 8);
    std::replace(day.begin(), day.end(), ' ', '0');
    std::string year = formatInteger(epoch.year2, 2);
    std::replace(year.begin(), year.end(), ' ', '0');
    return year + day;
}

std::string dateLine(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    return std::string(kDateRule) + " *" + formatInteger(static_cast<unsigned>(date.day()), 2) + "." +
           formatInteger(static_cast<unsigned>(date.month()), 2) + "." +
           formatInteger(static_cast<int>(date.year()), 4) + " " + std::string(kDateRule);
}

std::string twoDigits(long value) {
    std::string text = formatInteger(value, 2);
    std::replace(text.begin(), text.end(), ' ', '0');
    return text;
}

std::string sampleLine(const Sample& sample) {
    // Floor goes to the midnight before the sample even for times before 1970, so the difference
    // is never negative.
    const auto sinceMidnight = sample.time - std::chrono::floor<std::chrono::days>(sample.time);
    // Seconds are cut off, not rounded: 12:34:59 gives 754 minutes and is written 1234.
    const long minutes = std::chrono::duration_cast<std::chrono::minutes>(sinceMidnight).count();
    const SkyPosition& p = sample.position;
    return " " + twoDigits(minutes / 60) + twoDigits(minutes % 60) + "   " + formatReal(p.azimuthDeg, 5, 1) + "  " +
           formatReal(p.elevationDeg, 4, 1) + "   " + formatReal(p.rangeKm, 6, 0) + "   " +
           formatReal(p.latitudeDeg, 5, 1) + "  " + formatReal(p.longitudeDeg, 6, 1);
}

void addLine(std::string& text, std::string_view line) {
    text += line;
    text += kLineEnd;
}

}  // namespace

// The names as the tracker shows them, so that the title stays one line.
std::string titleLine(const TableTitle& title) {
    return " " + screen::shownText(title.satellite) + "  " +
           screen::shownText(data::stationValues(title.station).name) + " " +
           hemisphereText(title.station.latitudeDeg, 'N', 'S') + " " +
           hemisphereText(title.station.longitudeDeg, 'E', 'W') + "  epoch " + epochText(title.epoch) + " " +
           std::string(modelName(title.model)) + "  " + std::string(kMaker);
}

std::string passTableText(const TableTitle& title, std::chrono::sys_days firstDay, int days,
                          std::span<const Sample> up) {
    std::string text;
    addLine(text, titleLine(title));
    addLine(text, kColumnHeader);
    // Runs on across the days and is never reset, so each sample is written at most once.
    auto next = up.begin();
    for (int number = 0; number < days; ++number) {
        const std::chrono::sys_days day = firstDay + std::chrono::days(number);
        addLine(text, dateLine(day));
        // A sample at exactly midnight belongs to the day that begins then. A day without samples
        // keeps its date line alone.
        for (; next != up.end() && next->time < day + std::chrono::days(1); ++next) addLine(text, sampleLine(*next));
    }
    return text;
}

bool madeByKiertolaData(std::span<const std::uint8_t> table) {
    // Without a line end the whole table counts as the first line.
    const auto end = std::find_if(table.begin(), table.end(), [](std::uint8_t c) { return c == '\r' || c == '\n'; });
    std::string_view first(reinterpret_cast<const char*>(table.data()), static_cast<std::size_t>(end - table.begin()));
    while (!first.empty() && first.back() == ' ') first.remove_suffix(1);
    // The size test comes first so that the index of the character before the name cannot wrap
    // below zero. That character must be a blank, so a longer word merely ending in the name does
    // not match.
    return first.size() > kMaker.size() && first.ends_with(kMaker) && first[first.size() - kMaker.size() - 1] == ' ';
}

std::string tableFileName(std::string_view satellite) { return data::fileNameFor(satellite, ".LOC"); }

}  // namespace kiertola::datatool
