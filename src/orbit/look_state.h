#pragma once
// What the operator and the antennas need: direction and range from the
// station, the point below the satellite and its visibility circle.

namespace kiertola::orbit {

struct StationVector {
    double stationRadius = 0;  // km
    double stationGeoLat = 0;  // geocentric latitude, radians
    double stationX = 0, stationY = 0, stationZ = 0;  // km, Earth-fixed
};

struct LookAngles {
    double rangeX = 0, rangeY = 0, rangeZ = 0;  // km, Earth-fixed
    double rangeKm = 0;
    double north = 0, east = 0, up = 0;         // km, station horizon frame
    double elevationDeg = 0;   // exact, -90..90
    double azimuthRad = 0;     // from north through east, 0..2 pi
    double azimuthWhole = 0;   // degrees, 0..360
    double elevationWhole = 0; // degrees; Int(elevationDeg + 0.5), towards zero
};

struct SubSatellitePoint {
    double footprintCos = 1;  // cosine of the Earth-centre angle to the circle's edge
    double footprintSin = 0;
    double subSatSinLat = 0;
    double subSatCosLat = 1;
    double subSatLat = 0;  // radians, geocentric
    double subSatLon = 0;  // radians, -pi..pi, east positive
};

}  // namespace kiertola::orbit
