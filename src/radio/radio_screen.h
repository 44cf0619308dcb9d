#pragma once
// Where frequency control writes on the tracking screen, in the text colour
// in force: the frequency line beside the clock, and in test mode the pulse
// sum and, for a CAT satellite, its control note on rows 20 and 22. The
// up/down note of pulse control on row 20 is the cycle's own.

#include <array>
#include <string_view>

namespace kiertola {
struct Tracker;
}

namespace kiertola::radio {

enum class RadioText {
    FrequencyLine,  // " Frx = ...", the Doppler shift or the approach speed
    PulseNote,      // " Down-Pulses" in test mode (for up pulses too)
    PulseSum,       // "Summa=" and the pulse sum
    CatName,        // "RIGI        " and the satellite
    CatNote,        // "<---  PC-ohjaus   "
};

struct RadioTextPlace {
    RadioText text;
    int column;  // 1..80
    int row;     // 1..25
};

inline constexpr std::array<RadioTextPlace, 5> kRadioScreen = {{
    {RadioText::FrequencyLine, 53, 12},
    {RadioText::PulseNote, 27, 22},
    {RadioText::PulseSum, 1, 22},
    {RadioText::CatName, 1, 20},
    {RadioText::CatNote, 27, 20},
}};

// The frequency lines of a satellite set-up begin here, on message rows B and C.
inline constexpr int kSetUpColumn = 3;

void writeRadioText(Tracker& tracker, RadioText text, std::string_view cp437);

}  // namespace kiertola::radio
