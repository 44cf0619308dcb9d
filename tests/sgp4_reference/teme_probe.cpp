// TEME to the Earth-fixed frame for the comparison with Skyfield: reads
// "instant JD_UT1 X Y Z VX VY VZ" lines (km, km/s) and prints for each
// "fixed GMST X Y Z VX VY VZ" (radians, km, km/s) with 17 digits.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "orbit/teme.h"

int main() {
    using namespace kiertola::orbit;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string kind;
        double julianDate = 0;
        sgp4::TemeState state;
        words >> kind >> julianDate >> state.positionKm.x >> state.positionKm.y >> state.positionKm.z >>
            state.velocityKmPerS.x >> state.velocityKmPerS.y >> state.velocityKmPerS.z;
        if (kind.empty()) continue;
        if (!words || kind != "instant") {
            std::cerr << "bad line: " << line << "\n";
            return 1;
        }
        const sgp4::EarthFixedState fixed = sgp4::temeToEarthFixed(state, julianDate);
        const Vector3& r = fixed.positionKm;
        const Vector3& v = fixed.velocityKmPerS;
        std::printf("fixed %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", sgp4::gmstRadians(julianDate), r.x, r.y, r.z,
                    v.x, v.y, v.z);
    }
    return 0;
}
