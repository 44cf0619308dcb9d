#pragma once
// The element file's name list and the element set of the satellite being
// followed, with the constants derived from it at each set-up.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace kiertola::orbit {

inline constexpr int kElementSlots = 49;
// The longest satellite name the station lists, follows and shows.
inline constexpr std::size_t kSatelliteNameLength = 13;

// Why an element set could not be taken: the orbit model needs a size (a
// mean motion of at least 0.1 rev/day or a semi-major axis of at least
// 1000 km) and an ellipse (0 <= e < 1); an orbit whose perigee lies inside
// the Earth is no satellite's, and one reaching beyond kFarthestApogeeKm is
// beyond the Earth's hold and beyond what the tracking screen can show.
enum class ElementFault { NoOrbitSize, EccentricityOutOfRange, PerigeeBelowSurface, ApogeeTooFar };

// 2 million km: past the Earth's sphere of influence (about 1.5 million km),
// and the farthest distance whose text fits row 2 before column 53.
inline constexpr double kFarthestApogeeKm = 2.0e6;

struct ElementRefusal {
    std::string satName;
    ElementFault fault = ElementFault::NoOrbitSize;
    double eccentricity = 0;
    double distanceKm = 0;  // the perigee's height or the apogee's distance from the centre, as refused
};

// Built once at start-up from the element file RADAT.SAT.
struct SatelliteList {
    int satCount = 0;
    std::array<std::string, kElementSlots + 1> satList;  // 1..satCount, names cut to 13
    std::array<int, kElementSlots + 1> satNumber{};      // the number shown beside each name
    int fileYear = 0, fileMonth = 0, fileDay = 0;         // the file's date stamp
    int lastLoadedSlot = 0;  // slot of the set last taken
    std::optional<ElementRefusal> lastRefusal;  // of the last loadElements that refused its set
};

// The satellite being followed; angles in radians after loading except the
// mean anomaly, which stays in degrees.
struct ElementSet {
    std::string satName;    // as stored, up to 15 characters
    double epochYear = 0;   // two digits
    double epochDay = 0;    // day number
    double inclination = 0, raan = 0, eccentricity = 0, argPerigee = 0;
    double meanAnomaly = 0;  // degrees
    double meanMotion = 0;   // revolutions per day
    double decay = 0;        // revolutions per day per day
    double epochRev = 0;     // revolution number at epoch
    double semiMajorAxis = 0;  // km
    int daysInEpochYear = 365;

    // Derived at each set-up for the set-up instant.
    double revsAtEpoch = 0;
    double meanMotionNow = 0;
    double oneMinusE2 = 1;
    double sqrtOneMinusE2 = 1;
    double precessionRate = 0;  // radians per day
    double sinIncl = 0, cosIncl = 1;
};

}  // namespace kiertola::orbit
