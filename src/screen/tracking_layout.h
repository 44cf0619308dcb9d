#pragma once
// The tracking screen's layout: where every text over, beside and below the
// world map is written. Every module that writes on the tracking screen takes
// its place from here. Text places are (column, row) of the 80 x 25 grid,
// drawn over the map in 8 x 16 cells; the texts below the map are drawn in
// the 8 x 8 font at a pixel (x, y).

#include <algorithm>
#include <array>
#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::screen {

enum class TrackingText {
    AosText,            // row 1 while the satellite is down
    CulminationText,
    LosText,
    SearchNotice,       // "QRX !" while a pass is being searched
    SubSatellite,       // "Lev  61 Pit   25", row 1 while the satellite is up
    ModeHeader,         // "Modealue   10-250" or "Transp. aikarajat" as a pass rises
    ModeLabel,          // "Mode " of a phase schedule
    PhaseModeLine,      // "B  190-250": the phase window of the moment
    PhaseModeBlank,     // 18 blanks outside every phase window
    TimeModeLine,       // the time window of the moment, or 32 blanks
    RowOneTail,         // blanked at every satellite set-up
    DistanceLine,       // row 2
    AttitudeHeader,     // "Antennikulma     astetta", blanked at a set-up
    SquintAngle,        // the squint angle in its gap
    ColumnHeader,       // "El       Az ..." of row 3
    Arrow,              // rising or setting
    Elevation,
    Azimuth,
    QsoText,
    Date,
    Phase,
    OrbitNumber,
    PassLine1,
    PassLine2,
    OtherSatellite,
    OtherSatelliteAos,
    ClockText,
    SatelliteLabel,     // " 1. " or " 2. " and the satellite's name
    TestMark,           // "TEST" in test mode
    Title,              // " KIERTOLA VIRTA " and the version
    OffMapNotice,       // "ULKONA" while the satellite is beyond the map
    StationOffMap,      // "Ulkona kartalta" for a station beyond the map
    DeviceNotice,       // what a device on the ports has to tell (platform::DeviceNotices)
    PulseControlName,   // in test mode with pulse control
    PulseControlNote,
    CatControlName,     // "RIGI        " and the satellite, in test mode with CAT control
    CatControlNote,     // "<---  PC-ohjaus   "
    FrequencyLine,      // " Frx = ...", the Doppler shift or the approach speed
    TransmitLine,       // " Ftx = ..." below it on row 16, while the transmitter is tuned
    PulseNote,          // " Down-Pulses" in test mode (for up pulses too)
    PulseSum,           // "Summa=" and the pulse sum, in test mode
    NextSatelliteFile,  // the new .NXT file's name in test mode
    FunctionKeys,       // the function-key line below the map
    TableViewerKey,     // "F9=SEURANTATAULUKOT .LOC" without antenna control
};

enum class PlaceUnit { Cell, Pixel };

struct TrackingPlace {
    TrackingText text;
    PlaceUnit unit;
    int x;  // column 1..80, or pixel
    int y;  // row 1..25, or pixel
    // Columns the text may take before it would run into its neighbour; 0:
    // to the end of the row. A longer text is cut there, never wrapped.
    int width = 0;
};

inline constexpr std::array<TrackingPlace, 44> kTrackingLayout = {{
    {TrackingText::AosText, PlaceUnit::Cell, 1, 1, 26},
    {TrackingText::CulminationText, PlaceUnit::Cell, 27, 1, 32},
    {TrackingText::LosText, PlaceUnit::Cell, 59, 1},
    {TrackingText::SearchNotice, PlaceUnit::Cell, 38, 1},
    {TrackingText::SubSatellite, PlaceUnit::Cell, 63, 1},
    {TrackingText::ModeHeader, PlaceUnit::Cell, 1, 1, 30},
    {TrackingText::ModeLabel, PlaceUnit::Cell, 31, 1, 5},
    {TrackingText::PhaseModeLine, PlaceUnit::Cell, 36, 1, 17},
    {TrackingText::PhaseModeBlank, PlaceUnit::Cell, 35, 1, 18},
    {TrackingText::TimeModeLine, PlaceUnit::Cell, 19, 1, 32},
    {TrackingText::RowOneTail, PlaceUnit::Cell, 45, 1},
    {TrackingText::DistanceLine, PlaceUnit::Cell, 1, 2, 52},
    {TrackingText::AttitudeHeader, PlaceUnit::Cell, 53, 2},
    {TrackingText::SquintAngle, PlaceUnit::Cell, 66, 2, 3},
    {TrackingText::ColumnHeader, PlaceUnit::Cell, 1, 3},
    {TrackingText::Arrow, PlaceUnit::Cell, 4, 3},
    {TrackingText::Elevation, PlaceUnit::Cell, 6, 3, 3},
    {TrackingText::Azimuth, PlaceUnit::Cell, 13, 3, 3},
    {TrackingText::QsoText, PlaceUnit::Cell, 18, 3, 12},
    {TrackingText::Date, PlaceUnit::Cell, 32, 3, 8},
    {TrackingText::Phase, PlaceUnit::Cell, 48, 3, 3},
    {TrackingText::OrbitNumber, PlaceUnit::Cell, 67, 3},
    {TrackingText::PassLine1, PlaceUnit::Cell, 5, 9},
    {TrackingText::PassLine2, PlaceUnit::Cell, 5, 10},
    {TrackingText::OtherSatellite, PlaceUnit::Cell, 5, 11},
    {TrackingText::OtherSatelliteAos, PlaceUnit::Cell, 5, 12, 31},
    {TrackingText::ClockText, PlaceUnit::Cell, 36, 12},
    {TrackingText::SatelliteLabel, PlaceUnit::Cell, 5, 13, 18},
    {TrackingText::TestMark, PlaceUnit::Cell, 48, 13},
    {TrackingText::Title, PlaceUnit::Cell, 53, 13},
    {TrackingText::OffMapNotice, PlaceUnit::Cell, 6, 14},
    {TrackingText::StationOffMap, PlaceUnit::Cell, 6, 18},
    {TrackingText::DeviceNotice, PlaceUnit::Cell, 1, 16},
    {TrackingText::PulseControlName, PlaceUnit::Cell, 1, 20},
    {TrackingText::PulseControlNote, PlaceUnit::Cell, 27, 20},
    {TrackingText::CatControlName, PlaceUnit::Cell, 1, 20},
    {TrackingText::CatControlNote, PlaceUnit::Cell, 27, 20},
    {TrackingText::FrequencyLine, PlaceUnit::Cell, 53, 12},
    {TrackingText::TransmitLine, PlaceUnit::Cell, 53, 16},
    {TrackingText::PulseNote, PlaceUnit::Cell, 27, 22},
    {TrackingText::PulseSum, PlaceUnit::Cell, 1, 22},
    {TrackingText::NextSatelliteFile, PlaceUnit::Cell, 1, 24},
    {TrackingText::FunctionKeys, PlaceUnit::Pixel, 70, 212},
    {TrackingText::TableViewerKey, PlaceUnit::Pixel, 118, 228},
}};

inline constexpr std::string_view kColumnHeader = "El       Az                              Vaihe    /256  Kierros";
inline constexpr char kRisingArrow = 24;
inline constexpr char kSettingArrow = 25;

constexpr const TrackingPlace& placeOf(TrackingText text) {
    return *std::find_if(kTrackingLayout.begin(), kTrackingLayout.end(),
                         [text](const TrackingPlace& place) { return place.text == text; });
}

// The text at its cell, in the current text colour, cut to its place's width;
// a name from a file in it shows as shownText (screen.h) shows it.
void writeTrackingText(Tracker& tracker, TrackingText text, std::string_view cp437);

}  // namespace kiertola::screen
