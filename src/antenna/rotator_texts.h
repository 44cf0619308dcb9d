#pragma once
// Where the rotator control writes on the tracking screen, and what: one
// status field per axis on row 15 with the line above it on row 14, in the
// text colour in force.

#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace kiertola::antenna {

enum class RotatorField {
    AzimuthStatus,       // (13,15), 32 characters
    AzimuthLineAbove,    // (13,14)
    ElevationStatus,     // (48,15), 31 or 32 characters
    ElevationLineAbove,  // (48,14)
    CorrectionRow,       // (4,14): the whole row the corrections are asked on
    AzimuthPrompt,       // (14,14)
    ElevationPrompt,     // (48,14)
};

struct RotatorFieldPlace {
    RotatorField field;
    int column;
    int row;
    int width;  // the blanks that clear it
};

inline constexpr std::array<RotatorFieldPlace, 7> kRotatorFields = {{
    {RotatorField::AzimuthStatus, 13, 15, 32},
    {RotatorField::AzimuthLineAbove, 13, 14, 32},
    {RotatorField::ElevationStatus, 48, 15, 31},
    {RotatorField::ElevationLineAbove, 48, 14, 31},
    {RotatorField::CorrectionRow, 4, 14, 75},
    {RotatorField::AzimuthPrompt, 14, 14, 31},
    {RotatorField::ElevationPrompt, 48, 14, 31},
}};

// After the corrections the row is cleared with 70 blanks.
inline constexpr int kCorrectionRowAfterWidth = 70;

enum class RotatorText {
    AzimuthNoControl,
    ElevationNoControl,
    AzimuthUnknown,
    ElevationUnknown,
    AzimuthReady,
    AzimuthMoving,
    ElevationBelowHorizon,
    ElevationReady,
    ElevationMoving,
    AzimuthStopped,
    ElevationStopped,
};

struct RotatorTextPlace {
    RotatorText text;
    RotatorField field;
    std::string_view cp437;
};

inline constexpr std::array<RotatorTextPlace, 11> kRotatorTexts = {{
    {RotatorText::AzimuthNoControl, RotatorField::AzimuthStatus, " Suunta: Ei ohjausta            "},
    {RotatorText::ElevationNoControl, RotatorField::ElevationStatus, "Korkeus: Ei ohjausta           "},
    {RotatorText::AzimuthUnknown, RotatorField::AzimuthStatus, " Suunta: ???                    "},
    {RotatorText::ElevationUnknown, RotatorField::ElevationStatus, "Korkeus: ???                   "},
    {RotatorText::AzimuthReady, RotatorField::AzimuthStatus, " Suunta: Ohjaus valmis          "},
    {RotatorText::AzimuthMoving, RotatorField::AzimuthStatus, " Suunta: Muuttuu                "},
    {RotatorText::ElevationBelowHorizon, RotatorField::ElevationStatus, "Korkeus: Ohjaus, kun El >= 0   "},
    {RotatorText::ElevationReady, RotatorField::ElevationStatus, "Korkeus: Ohjaus valmis         "},
    {RotatorText::ElevationMoving, RotatorField::ElevationStatus, "Korkeus: Muuttuu               "},
    {RotatorText::AzimuthStopped, RotatorField::AzimuthStatus, " Suunta: Ohjaus SEIS            "},
    {RotatorText::ElevationStopped, RotatorField::ElevationStatus, "Korkeus: Ohjaus SEIS            "},
}};

// The texts made with a number: the number has width 3 and no decimals.
inline constexpr std::string_view kManualAzimuthText = " Käsinohjaus Suunta: "_cp;     // then 7 blanks
inline constexpr std::string_view kManualElevationText = "Käsinohjaus Korkeus: "_cp;    // then 6 blanks
inline constexpr std::string_view kWaitingForElevationText = "Ohjaus, kun korkeus > ";  // then 5 blanks
inline constexpr std::string_view kAzimuthCorrectionPrompt = "Suuntakorjaus (on ";
inline constexpr std::string_view kElevationCorrectionPrompt = "Korkeuskorjaus (on ";
inline constexpr std::string_view kCorrectionPromptEnd = ") ? ";

// Under the map while the antennas wait for the satellite: pixel (102,228),
// colour 12, then the drawing colour back to 14.
inline constexpr std::string_view kTableViewerKeyText = "F9=SEURANTATAULUKOT .LOC       ";
inline constexpr int kTableViewerKeyX = 102;
inline constexpr int kTableViewerKeyY = 228;
inline constexpr int kTableViewerKeyColour = 12;
inline constexpr int kColourAfterTableViewerKey = 14;

}  // namespace kiertola::antenna

namespace kiertola {
struct Tracker;
}

namespace kiertola::antenna {

// Text at the field's place, in the colour in force.
void writeAt(Tracker& tracker, RotatorField field, std::string_view cp437);
void writeRotatorText(Tracker& tracker, RotatorText text);
// The field's blanks.
void blankField(Tracker& tracker, RotatorField field);

}  // namespace kiertola::antenna
