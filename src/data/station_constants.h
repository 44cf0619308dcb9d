#pragma once
// The constants the station computes with, written once, with the digits it
// has always used (57.295779 rather than 180 / pi to full precision), so that
// angles, phases and orbit numbers come out as they always have.

namespace kiertola::data {

// Degrees per radian: degrees are divided by it, radians multiplied.
inline constexpr double kDegreesPerRadian = 57.295779;
inline constexpr double kTwoPi = 6.2831853;         // radians in a circle
inline constexpr double kHalfPi = 1.5707963;        // radians
inline constexpr double kThreeHalvesPi = 4.7123889;  // radians
// 256ths of a revolution per radian: the phase shown on the tracking screen.
inline constexpr double kPhaseUnitsPerRadian = 40.743665;

// The Earth: an ellipsoid of this equatorial radius and flattening 1/298.25.
inline constexpr double kEarthRadiusKm = 6378.16;

}  // namespace kiertola::data
