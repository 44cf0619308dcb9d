/*
 * Holds the satellites that tests feed to the tracker in two parallel forms, numeric records and
 * two-line element text. A slot is an index into these vectors, so both forms must list the same
 * satellites in the same order. The demo lists append one synthetic orbit to the ten real sets,
 * and the decaying variant is derived from the first of them. The shared tables are function-local
 * statics, built at the first call and returned by const reference.
 */
#include "support/amateur_satellites.h"

#include "data/element_lines.h"
#include "data/tle_reader.h"
#include "platform/cp437.h"
#include "support/fixtures.h"

namespace kiertola::testing {

namespace {

// The TLE fields as kiertola-data stores them: decay twice the first
// derivative, the revolution number at epoch, the semi-major axis left for
// the tracker to compute.
StoredElements set(const char* name, double epochDay, double inclination, double raan, double eccentricity,
                   double argPerigee, double meanAnomaly, double meanMotion, double halfDecay, double epochRev) {
    StoredElements elements;
    elements.name = name;
    // Two-digit year shared by every set built here; the lines carry it in front of the day, as in
    // 26315.85209533.
    elements.epochYear = 26;
    elements.epochDay = epochDay;
    elements.inclination = inclination;
    elements.raan = raan;
    elements.eccentricity = eccentricity;
    elements.argPerigee = argPerigee;
    elements.meanAnomaly = meanAnomaly;
    elements.meanMotion = meanMotion;
    // The ISS line has .00008096, so its record gets 0.00016192.
    elements.decay = 2 * halfDecay;
    elements.epochRev = epochRev;
    elements.semiMajorAxis = 0;
    return elements;
}

}  // namespace

std::vector<std::uint8_t> smallMap() {
    std::vector<RecordBuilder> records;
    // Each run is a map row followed by its first and last x: {30, 330, 380} is row 30 from x 330
    // to 380.
    const int runs[][3] = {{30, 330, 380}, {40, 300, 420}, {60, 280, 360}, {100, 100, 200}, {130, 480, 540}};
    for (const auto& run : runs) {
        RecordBuilder record(8);
        // Bytes 0 and 1 keep the builder's zero fill; the three values take bytes 2 to 7, two
        // bytes each.
        record.int16(2, run[0]).int16(4, run[1]).int16(6, run[2]);
        records.push_back(record);
    }
    return concatenate(records);
}

const std::vector<StoredElements>& amateurSatellites2026() {
    // These numbers repeat those of the text lines, so change both together. The ISS line ends in
    // 15.49321770594642: mean motion 15.49321770, revolution 59464, checksum 2. The ISS must stay
    // first, because the decaying variant takes index 0.
    static const std::vector<StoredElements> satellites = {
        set("ISS", 315.85209533, 51.6324, 289.3631, 0.0007313, 15.2015, 344.9192, 15.49321770, 0.00008096, 59464),
        set("AO-7", 315.94032506, 101.9875, 330.7132, 0.0012130, 208.4955, 267.2325, 12.53700540, -0.00000041, 37903),
        set("SO-50", 315.81862307, 64.5538, 32.1248, 0.0068174, 235.1743, 124.2938, 14.83330953, 0.00001599, 28635),
        set("FO-29", 315.36593726, 98.5107, 144.0298, 0.0350831, 74.4938, 289.4649, 13.53280804, 0.00000001, 49307),
        set("AO-85", 315.81487601, 64.7731, 179.9222, 0.0144855, 2.7186, 357.4679, 14.91710764, 0.00003001, 13558),
        set("JUGNU", 315.89382847, 19.9590, 131.0189, 0.0018499, 268.0144, 243.9513, 14.13815004, 0.00000428, 77995),
        set("CROCUBE", 315.56660013, 44.9652, 141.7582, 0.0011111, 232.9844, 127.0035, 15.61425023, 0.00077656, 10627),
        set("NO-44", 315.81010205, 67.0508, 222.4346, 0.0006292, 277.3088, 82.7299, 14.32002536, 0.00000159, 31158),
        set("RS-44", 315.84343400, 82.5219, 241.5735, 0.0217799, 158.8535, 202.1744, 12.79749794, 0.00000022, 32123),
        set("CAS-9", 315.98110778, 98.4976, 47.5609, 0.0004515, 30.0094, 330.1353, 14.41469172, 0.00000412, 25640),
    };
    return satellites;
}

StoredElements heoDemo() {
    // The epoch year and the semi-major axis are not assigned and keep the struct's defaults, 26
    // and 0, the same values the real sets get.
    StoredElements e;
    e.name = "HEO-DEMO";
    e.epochDay = 315.5;
    e.inclination = 63.4;
    e.raan = 45;
    e.eccentricity = 0.72;
    // A perigee argument of 270 degrees puts the apogee at the northernmost point of the orbit.
    e.argPerigee = 270;
    // At 2.00563 turns a day one turn lasts about 11.97 hours, so 240 degrees is nearly 8 hours
    // after perigee and 2 hours past apogee.
    e.meanAnomaly = 240;
    e.meanMotion = 2.00563;
    e.decay = 0;
    e.epochRev = 10;
    return e;
}

const std::vector<StoredLines>& amateurLines2026() {
    // The fields sit in fixed columns, so the blanks inside the strings count. An edited digit
    // also needs a new checksum in column 69.
    static const std::vector<StoredLines> lines = {
        {"ISS", "1 25544U 98067A   26315.85209533  .00008096  00000+0  15318-3 0  9995",
         "2 25544  51.6324 289.3631 0007313  15.2015 344.9192 15.49321770594642"},
        {"AO-7", "1 07530U 74089B   26315.94032506 -.00000041  00000+0  36735-4 0  9992",
         "2 07530 101.9875 330.7132 0012130 208.4955 267.2325 12.53700540379033"},
        {"SO-50", "1 27607U 02058C   26315.81862307  .00001599  00000+0  20507-3 0  9999",
         "2 27607  64.5538  32.1248 0068174 235.1743 124.2938 14.83330953286358"},
        {"FO-29", "1 24278U 96046B   26315.36593726  .00000001  00000+0  34090-4 0  9996",
         "2 24278  98.5107 144.0298 0350831  74.4938 289.4649 13.53280804493077"},
        {"AO-85", "1 40967U 15058D   26315.81487601  .00003001  00000+0  25768-3 0  9991",
         "2 40967  64.7731 179.9222 0144855   2.7186 357.4679 14.91710764135582"},
        {"JUGNU", "1 37839U 11058B   26315.89382847  .00000428  00000+0  83871-4 0  9995",
         "2 37839  19.9590 131.0189 0018499 268.0144 243.9513 14.13815004779955"},
        {"CROCUBE", "1 62394U 24247T   26315.56660013  .00077656  00000+0  88052-3 0  9993",
         "2 62394  44.9652 141.7582 0011111 232.9844 127.0035 15.61425023106274"},
        {"NO-44", "1 26931U 01043C   26315.81010205  .00000159  00000+0  90002-4 0  9992",
         "2 26931  67.0508 222.4346 0006292 277.3088  82.7299 14.32002536311587"},
        {"RS-44", "1 44909U 19096E   26315.84343400  .00000022  00000+0  40790-4 0  9991",
         "2 44909  82.5219 241.5735 0217799 158.8535 202.1744 12.79749794321232"},
        {"CAS-9", "1 50466U 21131B   26315.98110778  .00000412  00000+0  14042-3 0  9997",
         "2 50466  98.4976  47.5609 0004515  30.0094 330.1353 14.41469172256402"},
    };
    return lines;
}

StoredLines heoDemoLines() {
    // The eccentricity has no decimal point in a TLE: 7200000 stands for 0.72.
    return {"HEO-DEMO", "1 99901U 26999A   26315.50000000  .00000000  00000+0  00000+0 0  9993",
            "2 99901  63.4000  45.0000 7200000 270.0000 240.0000  2.00563000   103"};
}

const std::vector<StoredElements>& demoSatellites() {
    static const std::vector<StoredElements> sets = [] {
        // Works on a copy, since the ten-set list is const and shared with other tests; the added
        // orbit lands in slot 10.
        std::vector<StoredElements> all = amateurSatellites2026();
        all.push_back(heoDemo());
        return all;
    }();
    return sets;
}

const std::vector<StoredLines>& demoLines() {
    static const std::vector<StoredLines> lines = [] {
        std::vector<StoredLines> all = amateurLines2026();
        all.push_back(heoDemoLines());
        return all;
    }();
    return lines;
}

void writeElementLines(const TempDirectory& directory, const std::vector<StoredLines>& slots) {
    std::string text;
    // No slot number is passed on, so the order of the vector alone decides which slot an entry
    // belongs to.
    for (const StoredLines& slot : slots)
        text += data::elementLinesEntry(platform::toCp437(slot.name), slot.line1, slot.line2);
    directory.writeText(data::kElementLinesFileName, text);
}

std::string withTleField(std::string line, std::size_t first, std::string_view field) {
    // Replaces exactly as many characters as the field has, so it must be padded to its full
    // column width, or old characters remain beside it.
    line.replace(first - 1, field.size(), field);
    // Column 69 is index 68, so the line must have at least 69 characters. The checksum comes
    // after the replacement because it depends on the new digits.
    line[68] = static_cast<char>('0' + data::tleChecksum(line));
    return line;
}

StoredElements decayingElements() {
    // A copy of the ISS set; the epoch, the angles and the decay of 0.00016192 stay as they were.
    StoredElements elements = amateurSatellites2026()[0];
    elements.name = "DECAYING";
    elements.eccentricity = 0.005;
    elements.meanMotion = 16;
    return elements;
}

const StoredLines& decayingLines() {
    static const StoredLines lines = [] {
        const StoredLines& iss = amateurLines2026()[0];
        // Columns 54 to 61 hold the drag term: " 50000-2" means 0.005, against 0.00015318 in the
        // ISS line. The numeric record has no field for it, so only the lines carry the heavy
        // drag.
        return StoredLines{"DECAYING", withTleField(iss.line1, 54, " 50000-2"),
                           withTleField(withTleField(iss.line2, 27, "0050000"), 53, "16.00000000")};
    }();
    return lines;
}

}  // namespace kiertola::testing
