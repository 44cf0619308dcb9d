/*
 * Turns the tracker's numbers into the fixed-width texts of the tracking screen. Each text
 * function reads the tracker without changing it and returns a new string. A table pairs six of
 * them with their places on the screen, and trackingValueTexts walks it to build its result. The
 * squint and sub-satellite texts are not in the table and have to be asked for separately.
 */
#include "core/tracking_texts.h"

#include "data/numbers.h"
#include "data/station_constants.h"
#include "tracker/tracker.h"

namespace kiertola::core {

using data::formatReal;
using data::kDegreesPerRadian;
using screen::TrackingText;

namespace {

constexpr double kFarRangeKm = 100000;  // from here on the distances are shown in thousands

struct TrackingField {
    TrackingText place;
    std::string (*text)(const Tracker&);
};

// The functions are called through these pointers, so all six rows must be filled: a shorter list
// would still compile and leave a null pointer to call.
constexpr std::array<TrackingField, 6> kTrackingFields = {{
    {TrackingText::DistanceLine, distanceLine},
    {TrackingText::Elevation, elevationText},
    {TrackingText::Azimuth, azimuthText},
    {TrackingText::Date, dateYearText},
    {TrackingText::Phase, phaseText},
    {TrackingText::OrbitNumber, orbitNumberText},
}};

}  // namespace

std::string distanceLine(const Tracker& tracker) {
    const double heightKm = tracker.orbit.satHeightKm;
    const double rangeKm = tracker.look.rangeKm;
    // The range alone picks the form for both numbers: at 380200 km it prints as 380.2E03, and the
    // height beside it is then divided by 1000 too.
    if (rangeKm < kFarRangeKm)
        return "Etaisyys maapallosta " + formatReal(heightKm, 5, 0) + " km, asemasta " + formatReal(rangeKm + 0.5, 5, 0) +
               " km";
    return "Etaisyys maapalloon " + formatReal(heightKm / 1000, 3, 1) + "E03, asemaan " +
           formatReal(rangeKm / 1000, 3, 1) + "E03 km";
}

std::string squintText(const Tracker& tracker) { return formatReal(tracker.attitude.squintDeg, 3, 0); }

std::string elevationText(const Tracker& tracker) { return formatReal(tracker.look.elevationWhole, 3, 0); }

std::string azimuthText(const Tracker& tracker) { return formatReal(tracker.look.azimuthWhole, 3, 0); }

std::string dateYearText(const Tracker& tracker) { return tracker.time.dateText + tracker.time.yearText; }

std::string phaseText(const Tracker& tracker) { return formatReal(tracker.orbit.phase256, 3, 0); }

std::string orbitNumberText(const Tracker& tracker) { return formatReal(tracker.orbit.orbitNumber, 6, 0); }

std::string subSatelliteText(const Tracker& tracker) {
    const orbit::SubSatellitePoint& point = tracker.subSatellite;
    // Longitude gets one column more than latitude because -180 takes four characters where -90
    // takes three.
    return "Lev " + formatReal(kDegreesPerRadian * point.subSatLat, 3, 0) + " Pit " +
           formatReal(kDegreesPerRadian * point.subSatLon, 4, 0);
}

std::array<TrackingValue, 6> trackingValueTexts(const Tracker& tracker) {
    std::array<TrackingValue, 6> texts;
    for (std::size_t i = 0; i < kTrackingFields.size(); ++i)
        texts[i] = {kTrackingFields[i].place, kTrackingFields[i].text(tracker)};
    return texts;
}

}  // namespace kiertola::core
