/*
 * Describes each data file as compile-time data: a RecordLayout gives the file's name and record
 * size and points at a table of FieldSpec entries with the place, kind and unit of each field.
 * Code that reads a record looks its fields up with fieldOf, then passes the raw bytes and the
 * field to the value function of the matching kind. Offsets count from the start of the record,
 * and fields are packed without alignment padding. The tables are shared constants and hold no
 * record data.
 */
#pragma once
// The record layouts of every data file the station uses: where each field
// lies in its record, what it holds and in which unit. The readers take their
// offsets from here (by field name, checked at compile time) and the data tool
// uses the same tables to show and write the files, so a layout is written
// down once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kiertola::data {

// The kind fixes how many bytes one element takes and which value function suits it. The value
// functions do not look at it, so the caller has to pair them correctly.
enum class FieldKind {
    Int16,          // 16-bit signed, little-endian
    Real6,          // six-byte real
    Boolean,        // one byte, nonzero is true
    CountedString,  // length byte and maxLength characters
    Unused,         // bytes nobody reads, kept as they are
};

// The tables below fill this by position. length, count and stride share one type, so the type
// check would not notice if their order here were changed.
struct FieldSpec {
    std::string_view name;
    std::size_t offset = 0;
    FieldKind kind = FieldKind::Unused;
    std::size_t length = 0;  // CountedString: the maximum length; Unused: the byte count
    std::size_t count = 1;   // elements of an array field
    // Matters only with a count above 1; a single field leaves it 0 and is read at index 0. It is
    // larger than size() where two arrays interleave.
    std::size_t stride = 0;  // bytes from one element to the next
    std::string_view unit;   // as stored in the file
    std::string_view meaning;

    // Bytes of one element, not of the whole array: a CountedString of length 13 takes 14, its
    // length byte included.
    constexpr std::size_t size() const {
        switch (kind) {
        case FieldKind::Int16: return 2;
        case FieldKind::Real6: return 6;
        case FieldKind::Boolean: return 1;
        case FieldKind::CountedString: return length + 1;
        case FieldKind::Unused: return length;
        }
        // Reached only by a value outside the enumeration. The switch has no default label, so a
        // compiler can warn when a new kind is left out.
        return 0;
    }
    // Element 3 of timeStarts lies at 369 + 3 * 6 = 387. The index is not compared with count.
    constexpr std::size_t offsetOf(std::size_t index) const { return offset + index * stride; }
};

// fields is only a view, so its table must outlive the layout; the tables below are constants that
// last for the whole run.
struct RecordLayout {
    // Has to be in capitals, because layoutForFile raises only the name it is given before
    // comparing.
    std::string_view fileName;  // as the station names it
    std::string_view recordName;
    // In bytes, and written by hand: a field added at the end needs a larger value here, or the
    // compile-time fit check fails.
    std::size_t recordSize = 0;
    std::size_t recordsExpected = 0;  // how many records the station reads; 0 for "to the end"
    std::span<const FieldSpec> fields;
    std::string_view description;  // what the file holds and which of its records the station reads
};

// The field of a layout by name. Used in constant expressions, a misspelt
// name does not compile.
constexpr const FieldSpec& fieldOf(const RecordLayout& layout, std::string_view name) {
    // The first match wins, so a name must occur once in its layout.
    for (const FieldSpec& field : layout.fields)
        if (field.name == name) return field;
    // A constant expression cannot evaluate a throw, which is what rejects a misspelt name. A
    // lookup made at run time would throw this string literal instead.
    throw "no such field";
}

// Field values of one record. Array fields take the element index.
std::int16_t int16Field(std::span<const std::uint8_t> record, const FieldSpec& field, std::size_t index = 0);
double real6Field(std::span<const std::uint8_t> record, const FieldSpec& field, std::size_t index = 0);
bool booleanField(std::span<const std::uint8_t> record, const FieldSpec& field, std::size_t index = 0);
// Returns the raw byte whatever the kind; at the start of a CountedString that is the length byte.
std::uint8_t byteField(std::span<const std::uint8_t> record, const FieldSpec& field, std::size_t index = 0);
std::string stringField(std::span<const std::uint8_t> record, const FieldSpec& field, std::size_t index = 0);

namespace layouts {

using K = FieldKind;

// The last field starts at 72 and its 6 bytes complete the record's 78. An epochDay of 32.5 is 1
// February, 12h UT. meanMotion and semiMajorAxis stand in for each other, so at least one of them
// needs a real value. Keep the array size equal to the number of rows: a larger one would add
// nameless fields of no length, which the fit check accepts.
inline constexpr std::array<FieldSpec, 12> kElementFields = {{
    {"satName", 0, K::CountedString, 15, 1, 0, "",
     "satellite name; the station lists and matches its first 13 characters; a length of 0 or 1 marks an empty "
     "slot"},
    {"epochYear", 16, K::Int16, 0, 1, 0, "year", "two-digit year of the epoch"},
    {"epochDay", 18, K::Real6, 0, 1, 0, "day", "day of the epoch year with fraction; 1.0 = 1 January 0h UT"},
    {"inclination", 24, K::Real6, 0, 1, 0, "degree", ""},
    {"raan", 30, K::Real6, 0, 1, 0, "degree", "right ascension of the ascending node at epoch"},
    {"eccentricity", 36, K::Real6, 0, 1, 0, "", "0 <= e < 1"},
    {"argPerigee", 42, K::Real6, 0, 1, 0, "degree", "argument of perigee at epoch"},
    {"meanAnomaly", 48, K::Real6, 0, 1, 0, "degree", "mean anomaly at epoch"},
    {"meanMotion", 54, K::Real6, 0, 1, 0, "rev/day", "below 0.1: computed from semiMajorAxis"},
    {"decay", 60, K::Real6, 0, 1, 0, "rev/day^2", "change of mean motion"},
    {"epochRev", 66, K::Real6, 0, 1, 0, "rev", "revolution number at epoch"},
    {"semiMajorAxis", 72, K::Real6, 0, 1, 0, "km", "below 1000: computed from meanMotion"},
}};

// The one-byte pulseBeep at 24 puts the supervision times at the odd offsets 25 and 31. The clock
// offset is subtracted, so a PC clock two hours ahead of UTC needs 2: 14 h on the PC becomes 12 h.
inline constexpr std::array<FieldSpec, 13> kConfigFields = {{
    {"mapColour", 0, K::Int16, 0, 1, 0, "colour", "colour of land on the world map, 0..15"},
    {"reserved", 2, K::Int16, 0, 1, 0, "", "kept, not used"},
    {"printerPort", 4, K::Int16, 0, 1, 0, "", "1: ports 0x378..0x37A; any other value: 0x278..0x27A"},
    {"pulseLength", 6, K::Int16, 0, 1, 0, "ms", "how long a tuning pulse is held on"},
    {"pulsePause", 8, K::Int16, 0, 1, 0, "ms", "rest after a tuning pulse"},
    {"clockOffsetHours", 10, K::Int16, 0, 1, 0, "h", "subtracted from the PC clock's hour to give UTC"},
    {"controlThreshold", 12, K::Real6, 0, 1, 0, "degree", "change of direction that moves the antennas"},
    {"tuningStep", 18, K::Real6, 0, 1, 0, "kHz", "receive frequency change of one tuning pulse"},
    {"pulseBeep", 24, K::Boolean, 0, 1, 0, "", "every tuning pulse beeps"},
    {"azSupervision", 25, K::Real6, 0, 1, 0, "s", "time of a full azimuth turn; 0: no supervision"},
    {"elSupervision", 31, K::Real6, 0, 1, 0, "s", "time of 90 degrees of elevation; 0: no supervision"},
    {"azLock", 37, K::Boolean, 0, 1, 0, "", "azimuth control stays stopped after a fault until F8"},
    {"elLock", 38, K::Boolean, 0, 1, 0, "", "elevation control stays stopped after a fault until F8"},
}};

// The name takes 16 bytes with its length byte, hence latitude at 16. A place 60 degrees north and
// 25 degrees west is stored as 60 and -25.
inline constexpr std::array<FieldSpec, 4> kStationFields = {{
    {"name", 0, K::CountedString, 15, 1, 0, "",
     "station name; the station keeps its first 13 characters; a length of 0 or 1 marks an empty record"},
    {"latitude", 16, K::Real6, 0, 1, 0, "degree", "north positive"},
    {"longitude", 22, K::Real6, 0, 1, 0, "degree", "east positive"},
    {"height", 28, K::Real6, 0, 1, 0, "m", "above sea level"},
}};

// Each name takes 14 bytes, so secondName starts at 2 + 14 = 16 and ends the record at 30.
inline constexpr std::array<FieldSpec, 3> kPairFields = {{
    {"number", 0, K::Int16, 0, 1, 0, "", "the pair's number as shown"},
    {"firstName", 2, K::CountedString, 13, 1, 0, "", "first satellite; empty when no pair"},
    {"secondName", 16, K::CountedString, 13, 1, 0, "", "second satellite; empty when no pair"},
}};

inline constexpr std::array<FieldSpec, 7> kFrequencyFields = {{
    {"reserved", 0, K::Int16, 0, 1, 0, "", "not used"},
    {"name", 2, K::CountedString, 13, 1, 0, "", "satellite name"},
    {"fsk", 16, K::Boolean, 0, 1, 0, "", "the satellite uses FSK"},
    {"upLink", 17, K::Real6, 0, 1, 0, "MHz", "0 = none"},
    {"downLink", 23, K::Real6, 0, 1, 0, "MHz", "0 = none"},
    {"controlStart", 29, K::Real6, 0, 1, 0, "MHz", "above 10 switches pulse frequency control on"},
    {"rxCorrectionKHz", 35, K::Real6, 0, 1, 0, "kHz", "receive correction"},
}};

// The phase starts and ends interleave: both step by 4 bytes with the end 2 bytes after its start,
// so window index 2 has them at 51 and 53. The time starts and ends are separate arrays. The
// arrays take up room for all 6 or 30 windows, and the count fields tell how many are in use. A
// phase of 64 is a quarter of a revolution; a window from 240 to 16 runs through 0, the perigee.
inline constexpr std::array<FieldSpec, 14> kModeFields = {{
    {"reserved", 0, K::Int16, 0, 1, 0, "", "not used"},
    {"automaticStation", 2, K::Boolean, 0, 1, 0, "", "record 0 only: take station record 0 without asking"},
    {"satelliteName", 3, K::CountedString, 13, 1, 0, "", "satellite the schedule belongs to"},
    {"scheduleKind", 17, K::CountedString, 5, 1, 0, "", "\"phase\" or \"time\""},
    {"phaseWindowCount", 23, K::Int16, 0, 1, 0, "", "number of phase windows, 1..6"},
    {"phaseModeNames", 25, K::CountedString, 2, 6, 3, "", "mode name of each phase window"},
    {"phaseWindowStarts", 43, K::Int16, 0, 6, 4, "1/256 rev", "start of each phase window (mean anomaly)"},
    {"phaseWindowEnds", 45, K::Int16, 0, 6, 4, "1/256 rev", "end of each phase window; below its start: through perigee"},
    {"timeWindowCount", 67, K::Int16, 0, 1, 0, "", "number of time windows, 1..30"},
    {"timeStartTexts", 69, K::CountedString, 4, 30, 5, "", "start of each time window as text (not used)"},
    {"timeEndTexts", 219, K::CountedString, 4, 30, 5, "", "end of each time window as text (not used)"},
    {"timeStarts", 369, K::Real6, 0, 30, 6, "day", "start of each time window, day of year with fraction, UT"},
    {"timeEnds", 549, K::Real6, 0, 30, 6, "day", "end of each time window, day of year with fraction, UT"},
    {"timeModeLetters", 729, K::CountedString, 1, 30, 2, "", "mode letter of each time window"},
}};

// Rows grow southward: 60 degrees north is row 40 and 30 degrees south is row 130. Column 320 is
// the middle of 32..608, with 288 columns to either side.
inline constexpr std::array<FieldSpec, 4> kMapSpanFields = {{
    {"reserved", 0, K::Int16, 0, 1, 0, "", "not used"},
    {"row", 2, K::Int16, 0, 1, 0, "pixel", "row of the land run: 100 - latitude in degrees"},
    {"xStart", 4, K::Int16, 0, 1, 0, "pixel", "first column, 32..608, Greenwich at 320"},
    {"xEnd", 6, K::Int16, 0, 1, 0, "pixel", "last column, same scale"},
}};

// azEndMargin counts raw steps, not degrees: at 3 raw steps per degree, a margin of 15 keeps 5
// degrees clear of each end.
inline constexpr std::array<FieldSpec, 7> kAzCalibrationFields = {{
    {"reserved", 0, K::Int16, 0, 1, 0, "", "not used"},
    {"azRawStart", 2, K::Real6, 0, 1, 0, "raw", "raw value at the start of the azimuth range"},
    {"azRawEnd", 8, K::Real6, 0, 1, 0, "raw", "raw value at the end of the azimuth range"},
    {"azRawPerDegree", 14, K::Real6, 0, 1, 0, "raw/degree", "raw steps per degree of azimuth"},
    {"azStartAngle", 20, K::Real6, 0, 1, 0, "degree", "azimuth at which the rotator reads azRawStart"},
    {"azSpare", 26, K::Real6, 0, 1, 0, "", "not used"},
    {"azEndMargin", 32, K::Real6, 0, 1, 0, "raw", "raw steps to keep clear of either end"},
}};

// The raw value for an elevation is elRawZero plus the elevation times elRawPerDegree: with 50 and
// 4, 30 degrees reads 170. The first two angles are limits in degrees and not part of that
// conversion.
inline constexpr std::array<FieldSpec, 5> kElCalibrationFields = {{
    {"reserved", 0, K::Int16, 0, 1, 0, "", "not used"},
    {"elStartElevation", 2, K::Real6, 0, 1, 0, "degree", "satellite elevation from which the antennas are driven"},
    {"elMaxElevation", 8, K::Real6, 0, 1, 0, "degree", "highest elevation ever commanded"},
    {"elRawZero", 14, K::Real6, 0, 1, 0, "raw", "raw value at 0 degrees elevation"},
    {"elRawPerDegree", 20, K::Real6, 0, 1, 0, "raw/degree", "raw steps per degree of elevation"},
}};

// The Unused rows name the bytes around tableLines, so that 18 + 2 + 2 accounts for the whole
// record of 22.
inline constexpr std::array<FieldSpec, 3> kLocSatsFields = {{
    {"unused", 0, K::Unused, 18, 1, 0, "", "not used"},
    {"tableLines", 18, K::Int16, 0, 1, 0, "lines", "record 1: table lines per page, less 3"},
    {"unusedTail", 20, K::Unused, 2, 1, 0, "", "not used"},
}};

}  // namespace layouts

inline constexpr RecordLayout kElementLayout{
    "RADAT.SAT", "ElementRecord", 78, 49, layouts::kElementFields,
    "element sets, one satellite per slot; the station reads slots 0 to 48"};
inline constexpr RecordLayout kConfigLayout{
    "ASETUS.DTA", "ConfigRecord", 39, 1, layouts::kConfigFields,
    "station-wide settings; the station reads record 0"};
inline constexpr RecordLayout kStationLayout{
    "SIJAINTI.DTA", "StationRecord", 34, 6, layouts::kStationFields,
    "up to six station locations; the station lists records 0 to 5"};
// Counting record 0 makes 26, which lets a pair's number serve directly as its record position.
inline constexpr RecordLayout kPairLayout{
    "PARIVAL.DTA", "PairRecord", 30, 26, layouts::kPairFields,
    "stored satellite pairs, pair n in record n (1 to 25); record 0 is never shown"};
inline constexpr RecordLayout kFrequencyLayout{
    "KANAVAT.DTA", "FrequencyRecord", 41, 21, layouts::kFrequencyFields,
    "frequency list; the station reads records 0 to 20"};
// The mode letters end the record: 729 + 30 * 2 = 789.
inline constexpr RecordLayout kModeLayout{
    "JAKSOT.DTA", "ModeRecord", 789, 7, layouts::kModeFields,
    "transponder mode schedules; the station searches records 0 to 6, and record 0 also holds the automatic "
    "station flag"};
inline constexpr RecordLayout kMapSpanLayout{
    "KARPISTE.DTA", "MapSpanRecord", 8, 0, layouts::kMapSpanFields,
    "world map: one horizontal run of land per record, read to the end of the file"};
inline constexpr RecordLayout kAzCalibrationLayout{
    "ROTKALA.DTA", "AzCalibrationRecord", 38, 1, layouts::kAzCalibrationFields,
    "azimuth rotator calibration; the station reads record 0"};
inline constexpr RecordLayout kElCalibrationLayout{
    "ROTKALE.DTA", "ElCalibrationRecord", 26, 1, layouts::kElCalibrationFields,
    "elevation rotator calibration; the station reads record 0"};
// Two records are expected though one is read, since record 1 is the second in the file.
inline constexpr RecordLayout kLocSatsLayout{
    "LOCSATS.DTA", "LocSatsRecord", 22, 2, layouts::kLocSatsFields,
    "page length of the pass-table viewer; the station reads record 1 only"};

// Every layout, for tools that pick one by file name.
std::span<const RecordLayout* const> allLayouts();
// The layout of a file name (regardless of case), or nullptr.
const RecordLayout* layoutForFile(std::string_view fileName);

}  // namespace kiertola::data
