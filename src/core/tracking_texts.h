#pragma once
// The numbers of the tracking screen as text: the distance line on row 2,
// and on row 3, in the gaps of the heading
// "El       Az                              Vaihe    /256  Kierros", the
// whole-degree elevation and azimuth, the date, the phase and the orbit
// number; the sub-satellite point on row 1 while the satellite is up. Where
// they go is the tracking screen's layout (screen/tracking_layout.h).

#include <array>
#include <string>
#include <string_view>

#include "screen/tracking_layout.h"

namespace kiertola {
struct Tracker;
}

namespace kiertola::core {

struct TrackingValue {
    screen::TrackingText place;
    std::string text;
};

// "Etaisyys maapallosta   409 km, asemasta  1234 km"; from 100000 km on
// "Etaisyys maapalloon 384.0E03, asemaan 380.2E03 km".
std::string distanceLine(const Tracker& tracker);
std::string elevationText(const Tracker& tracker);    // elevationWhole, 3 wide
std::string azimuthText(const Tracker& tracker);      // azimuthWhole, 3 wide
std::string dateYearText(const Tracker& tracker);     // dateText and yearText: "07.03.94"
std::string phaseText(const Tracker& tracker);        // phase256, 3 wide
std::string orbitNumberText(const Tracker& tracker);  // orbitNumber, 6 wide
// "Lev  61 Pit   25": sub-satellite latitude and longitude in whole degrees.
std::string subSatelliteText(const Tracker& tracker);

// The attitude's label at the right of row 2, and the squint angle in its
// gap, whole degrees 3 wide: "Antennikulma  12 astetta".
inline constexpr std::string_view kAttitudeHeader = "Antennikulma     astetta";
std::string squintText(const Tracker& tracker);

// Row 2 and the values of row 3, every tracking step.
std::array<TrackingValue, 6> trackingValueTexts(const Tracker& tracker);

}  // namespace kiertola::core
