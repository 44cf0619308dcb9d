#pragma once
// The tracking screen: where the cycle writes its own texts over and around
// the world map, and the function-key line under it. The numbers of rows 2
// and 3 and the sub-satellite point are placed by orbit/tracking_texts.h, the
// title line by screen/, the "ULKONA" notice by the map.

#include <array>
#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

enum class TrackingText {
    AosText,          // row 1 while the satellite is down
    CulminationText,
    LosText,
    SearchNotice,     // "QRX !" while a pass is being searched
    AttitudeHeader,   // "Antennikulma     astetta", blanked at a set-up
    ColumnHeader,     // "El       Az ..." of row 3
    Arrow,            // rising or setting
    QsoText,
    PassLine1,
    PassLine2,
    OtherSatellite,
    OtherSatelliteAos,
    ClockText,
    SatelliteLabel,   // " 1. " or " 2. " and the satellite's name
    PulseControlName, // in test mode with pulse control
    PulseControlNote,
};

struct TrackingTextPlace {
    TrackingText text;
    int column;  // 1..80
    int row;     // 1..25
};

inline constexpr std::array<TrackingTextPlace, 16> kTrackingScreen = {{
    {TrackingText::AosText, 1, 1},
    {TrackingText::CulminationText, 27, 1},
    {TrackingText::LosText, 59, 1},
    {TrackingText::SearchNotice, 38, 1},
    {TrackingText::AttitudeHeader, 53, 2},
    {TrackingText::ColumnHeader, 1, 3},
    {TrackingText::Arrow, 4, 3},
    {TrackingText::QsoText, 18, 3},
    {TrackingText::PassLine1, 5, 9},
    {TrackingText::PassLine2, 5, 10},
    {TrackingText::OtherSatellite, 5, 11},
    {TrackingText::OtherSatelliteAos, 5, 12},
    {TrackingText::ClockText, 36, 12},
    {TrackingText::SatelliteLabel, 5, 13},
    {TrackingText::PulseControlName, 1, 20},
    {TrackingText::PulseControlNote, 27, 20},
}};

inline constexpr std::string_view kColumnHeader = "El       Az                              Vaihe    /256  Kierros";
inline constexpr char kRisingArrow = 24;
inline constexpr char kSettingArrow = 25;

// The text at its place, in the current text colour.
void writeTrackingText(Tracker& tracker, TrackingText text, std::string_view cp437);

// The function-key line, by antenna control, rotator supervision and whether
// a start pair was asked for on the command line.
enum class FunctionKeyVariant { SupervisedRotators, Rotators, StartPair, NoStartPair };

struct FunctionKeyLine {
    FunctionKeyVariant variant;
    std::string_view text;
};

inline constexpr std::array<FunctionKeyLine, 4> kFunctionKeyLines = {{
    {FunctionKeyVariant::SupervisedRotators,
     "    F1=SUUNTA  F5=SAT  F6=SATPARIT  F7=ALKUPARI  F8=ROTAATT  F10=EXIT"},
    {FunctionKeyVariant::Rotators, "    F1=SUUNTA     F5=SAT     F6=SATPARIT     F7=ALKUPARI    F10=EXIT"},
    {FunctionKeyVariant::StartPair, "      F5=SAT        F6=SATPARIT        F7=ALKUPARI        F10=EXIT"},
    {FunctionKeyVariant::NoStartPair, "      F5=SAT                  F6=SATPARIT                  F10=EXIT"},
}};

FunctionKeyVariant functionKeyVariant(const Tracker& tracker);
// At pixel (70,212) in colour 12, below the map.
void drawFunctionKeyLine(Tracker& tracker);
// Without antenna control: "F9=SEURANTATAULUKOT .LOC       " at (118,228) in
// colour 12, where the rotator status goes with antenna control.
void drawTableViewerKey(Tracker& tracker);

}  // namespace kiertola::core
