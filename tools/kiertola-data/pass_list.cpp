/*
 * Turns a finished PassListing into UTF-8 text, either a table for a person or one JSON object a
 * line. Both writers go through the passes, the satellites without one and the lost ones in that
 * order and take each vector as it stands, so sortByAos has to run first if the passes are to come
 * in time order. Names stay CP437 until shownName converts them, and column widths are counted
 * before that step. The helpers keep no state between calls.
 */
#include "kiertola-data/pass_list.h"

#include <algorithm>

#include "data/counted_string.h"
#include "data/numbers.h"
#include "kiertola-data/pass_positions.h"
#include "platform/cp437.h"
#include "screen/screen.h"

namespace kiertola::datatool {

namespace {

using data::formatInteger;
using data::formatReal;
using std::chrono::days;
using std::chrono::floor;

// Counted in CP437 bytes, one to a column. The heading and nameColumn both use it, so they stay in
// line when it changes.
constexpr std::size_t kNameColumns = 13;

std::string twoDigits(long value) {
    std::string text = formatInteger(value, 2);
    // The blank that fills the place of a missing digit becomes a zero: 7 is " 7" and then "07".
    std::replace(text.begin(), text.end(), ' ', '0');
    return text;
}

std::string clockText(Instant instant) {
    // floor goes to the earlier midnight, so the rest lies from 0 up to 24 hours, for instants
    // before 1970 too.
    const std::chrono::hh_mm_ss time{instant - floor<days>(instant)};
    return twoDigits(time.hours().count()) + ":" + twoDigits(time.minutes().count()) + ":" +
           twoDigits(time.seconds().count());
}

std::chrono::year_month_day dateOf(Instant instant) { return std::chrono::year_month_day{floor<days>(instant)}; }

// "12.11." and "12.11.2026", as the station writes dates.
std::string dayMonthText(Instant instant) {
    const auto date = dateOf(instant);
    return twoDigits(static_cast<unsigned>(date.day())) + "." + twoDigits(static_cast<unsigned>(date.month())) + ".";
}
std::string fullDateText(Instant instant) {
    // dayMonthText ends in a point, so the year follows it without a separator.
    return dayMonthText(instant) + formatInteger(static_cast<int>(dateOf(instant).year()), 4) + " " +
           clockText(instant);
}

// "00:50:35", and "+1" when it falls on a later day than `since`.
std::string clockAfter(Instant instant, Instant since) {
    // Counts the midnights between the two, not spans of 24 hours: from 23:55:00 to 00:05:00 gives
    // 1, though ten minutes lie between. On the same day two blanks stand in for "+1", which keeps
    // the columns after it in place.
    const long later = (floor<days>(instant) - floor<days>(since)).count();
    return clockText(instant) + (later > 0 ? "+" + formatInteger(later, 1) : std::string("  "));
}

std::string padded(std::string text, std::size_t width) {
    // Text that is already wider comes back whole; the test also keeps the unsigned difference
    // from wrapping round.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string rightAligned(std::string_view text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// A name (CP437) as the tracker shows it, in UTF-8: a byte of a damaged
// file that the console acts on is a blank, so a line stays one line.
std::string shownName(std::string_view cp437) { return platform::toUtf8(screen::shownText(cp437)); }

// A name (CP437) in its column, as UTF-8.
std::string nameColumn(std::string_view satellite) {
    // Cutting and padding come before the conversion, because a letter outside ASCII takes more
    // than one byte in UTF-8 and would count as several columns.
    return shownName(padded(data::cutTo(satellite, kNameColumns), kNameColumns));
}

std::string minutesUp(const Pass& pass) {
    // Dividing as double keeps the part of a minute: 635 seconds give 10.6, where whole numbers
    // would give 10.
    return formatReal(static_cast<double>((pass.los - pass.aos).count()) / 60, 6, 1);
}

// Widths here and in the heading of passListText must change together: AOS takes 15 columns, six
// for the date, a blank and eight for the clock. The time of the highest elevation and LOS show no
// date, so their day offsets both count from AOS.
std::string passLine(const ListedPass& listed) {
    const Pass& pass = listed.pass;
    return nameColumn(listed.satellite) + " " + (pass.upAtStart ? "<" : " ") + dayMonthText(pass.aos) + " " +
           clockText(pass.aos) + " " + formatReal(pass.maxElevationDeg, 5, 1) + " " +
           clockAfter(pass.culmination, pass.aos) + " " + (pass.upAtEnd ? ">" : " ") + clockAfter(pass.los, pass.aos) +
           " " + minutesUp(pass) + " " + formatReal(pass.aosAzimuthDeg, 5, 0) + " " +
           formatReal(pass.losAzimuthDeg, 5, 0);
}

std::string isoText(Instant instant) {
    const auto date = dateOf(instant);
    return formatInteger(static_cast<int>(date.year()), 4) + "-" + twoDigits(static_cast<unsigned>(date.month())) +
           "-" + twoDigits(static_cast<unsigned>(date.day())) + "T" + clockText(instant) + "Z";
}

// A JSON string: quotes and backslashes escaped, and every control
// character that remains (a tab) as \u00XX, which JSON requires.
std::string jsonString(std::string_view cp437) {
    constexpr unsigned char kFirstPrintable = 0x20;
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char c : shownName(cp437)) {
        // char may be signed, and then the UTF-8 bytes from 0x80 up would be negative, fall below
        // the limit and be escaped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < kFirstPrintable) {
            text += "\\u00";
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0xf];
            continue;
        }
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    return text + "\"";
}

std::string jsonBool(bool value) { return value ? "true" : "false"; }

// Numbers get a width of 1, since there is no column to fill. Each time carries its full date, so
// no day offset is needed as in passLine.
std::string passJson(const ListedPass& listed) {
    const Pass& pass = listed.pass;
    return "{\"kind\":\"pass\",\"satellite\":" + jsonString(listed.satellite) +
           ",\"slot\":" + formatInteger(listed.slot, 1) + ",\"aos\":\"" + isoText(pass.aos) +
           "\",\"aosAzimuth\":" + formatReal(pass.aosAzimuthDeg, 1, 1) + ",\"culmination\":\"" +
           isoText(pass.culmination) + "\",\"maxElevation\":" + formatReal(pass.maxElevationDeg, 1, 1) + ",\"los\":\"" +
           isoText(pass.los) + "\",\"losAzimuth\":" + formatReal(pass.losAzimuthDeg, 1, 1) +
           ",\"durationSeconds\":" + formatInteger((pass.los - pass.aos).count(), 1) +
           ",\"upAtStart\":" + jsonBool(pass.upAtStart) + ",\"upAtEnd\":" + jsonBool(pass.upAtEnd) + "}\n";
}

}  // namespace

void sortByAos(std::vector<ListedPass>& passes) {
    std::stable_sort(passes.begin(), passes.end(), [](const ListedPass& a, const ListedPass& b) {
        // Satellites already up at the first sample all have that instant as their AOS, so equal
        // times are to be expected and the slot decides between them.
        return a.pass.aos != b.pass.aos ? a.pass.aos < b.pass.aos : a.slot < b.slot;
    });
}

std::string passListText(const PassListing& listing) {
    // Formatted once, so the heading and the lines for satellites without a pass name the same
    // limit.
    const std::string above = formatReal(listing.minElevationDeg, 1, 1);
    std::string text = "Passes over " + shownName(listing.station) + " (station " +
                       formatInteger(listing.stationNumber, 1) + ") from " + fullDateText(listing.start) + " to " +
                       fullDateText(listing.end) + " UTC, up from " + above +
                       " degrees; < up at the start, > still up at the end\n";
    // The columns of passLine: name, AOS after its mark, the highest
    // elevation and its time, LOS after its mark, minutes up, azimuths.
    text += padded("satellite", kNameColumns) + "  " + padded("AOS UTC", 15) + " " + rightAligned("maxEl", 5) + " " +
            padded("at", 10) + "  " + padded("LOS UTC", 10) + " " + rightAligned("min", 6) + " " +
            rightAligned("AzAOS", 5) + " " + rightAligned("AzLOS", 5) + "\n";
    for (const ListedPass& pass : listing.passes) text += passLine(pass) + "\n";
    for (const std::string& satellite : listing.withoutPass)
        text += nameColumn(satellite) + "  no pass above " + above + " degrees from " + fullDateText(listing.start) +
                " to " + fullDateText(listing.end) + "\n";
    // The time is that of the first sample without a position, so the loss is known to the
    // sampling step and not to the second.
    for (const LostSatellite& lost : listing.lost)
        text += nameColumn(lost.satellite) + "  no position from SGP4 from " + fullDateText(lost.loss.time) + " on: " +
                sgp4ErrorText(lost.loss.error) + "\n";
    return text;
}

// There is no heading, so an empty listing gives an empty string. The "noPass" objects carry no
// slot, because withoutPass holds names alone.
std::string passListJson(const PassListing& listing) {
    std::string text;
    for (const ListedPass& pass : listing.passes) text += passJson(pass);
    for (const std::string& satellite : listing.withoutPass)
        text += "{\"kind\":\"noPass\",\"satellite\":" + jsonString(satellite) + ",\"from\":\"" +
                isoText(listing.start) + "\",\"to\":\"" + isoText(listing.end) +
                "\",\"minElevation\":" + formatReal(listing.minElevationDeg, 1, 1) + "}\n";
    // jsonString expects CP437, so the reason is converted to it first and comes back as UTF-8
    // with the rest. The number beside it lets a program tell the errors apart without reading the
    // text.
    for (const LostSatellite& lost : listing.lost)
        text += "{\"kind\":\"lost\",\"satellite\":" + jsonString(lost.satellite) +
                ",\"slot\":" + formatInteger(lost.slot, 1) + ",\"from\":\"" + isoText(lost.loss.time) +
                "\",\"sgp4Error\":" + formatInteger(static_cast<int>(lost.loss.error), 1) +
                ",\"reason\":" + jsonString(platform::toCp437(sgp4ErrorText(lost.loss.error))) + "}\n";
    return text;
}

}  // namespace kiertola::datatool
