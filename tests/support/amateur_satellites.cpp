/*
 * Supplies fixed orbital elements and a tiny map, so that tests share the same input and get
 * repeatable results. The satellites are StoredElements values, which still have to be written
 * with writeElementFile before a program run can read them. The map is already in file form, as
 * raw bytes.
 */
#include "support/amateur_satellites.h"

#include "support/fixtures.h"

namespace kiertola::testing {

namespace {

// The TLE fields as kiertola-data stores them: decay twice the first
// derivative, the revolution number at epoch, the semi-major axis left for
// the tracker to compute.
StoredElements set(const char* name, double epochDay, double inclination, double raan, double eccentricity,
                   double argPerigee, double meanAnomaly, double meanMotion, double halfDecay, double epochRev) {
    // The arguments follow the order of the table below, and all but the name and decay go in
    // unchanged. For the ISS, 0.00008096 becomes a stored decay of 0.00016192.
    StoredElements elements;
    elements.name = name;
    elements.epochYear = 26;
    elements.epochDay = epochDay;
    elements.inclination = inclination;
    elements.raan = raan;
    elements.eccentricity = eccentricity;
    elements.argPerigee = argPerigee;
    elements.meanAnomaly = meanAnomaly;
    elements.meanMotion = meanMotion;
    elements.decay = 2 * halfDecay;
    elements.epochRev = epochRev;
    elements.semiMajorAxis = 0;
    return elements;
}

}  // namespace

std::vector<std::uint8_t> smallMap() {
    std::vector<RecordBuilder> records;
    const int runs[][3] = {{30, 330, 380}, {40, 300, 420}, {60, 280, 360}, {100, 100, 200}, {130, 480, 540}};
    for (const auto& run : runs) {
        RecordBuilder record(8);
        // Each run is a row, a first x and a last x, at offsets 2, 4 and 6 of an 8-byte record;
        // bytes 0 and 1 are not set here. The five runs give 40 bytes.
        record.int16(2, run[0]).int16(4, run[1]).int16(6, run[2]);
        records.push_back(record);
    }
    return concatenate(records);
}

const std::vector<StoredElements>& amateurSatellites2026() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A test that needs altered elements must copy the list.
    static const std::vector<StoredElements> satellites = {
        set("ISS", 315.85209533, 51.6324, 289.3631, 0.0007313, 15.2015, 344.9192, 15.49321770, 0.00008096, 59464),
        set("AO-7", 315.94032506, 101.9875, 330.7132, 0.0012130, 208.4955, 267.2325, 12.53700540, -0.00000041, 37903),
        set("SO-50", 315.81862307, 64.5538, 32.1248, 0.0068174, 235.1743, 124.2938, 14.83330953, 0.00001599, 28635),
        set("FO-29", 315.36593726, 98.5107, 144.0298, 0.0350831, 74.4938, 289.4649, 13.53280804, 0.00000001, 49307),
        set("AO-85", 315.81487601, 64.7731, 179.9222, 0.0144855, 2.7186, 357.4679, 14.91710764, 0.00003001, 13558),
        set("JUGNU", 315.89382847, 19.9590, 131.0189, 0.0018499, 268.0144, 243.9513, 14.13815004, 0.00000428, 77995),
        set("CROCUBE", 315.56660013, 44.9652, 141.7582, 0.0011111, 232.9844, 127.0035, 15.61425023, 0.00077656, 10627),
        set("NO-44", 315.81010205, 67.0508, 222.4346, 0.0006292, 277.3088, 82.7299, 14.32002536, 0.00000159, 31158),
        set("RS-44", 315.84343400, 82.5219, 241.5735, 0.0217799, 158.8535, 202.1744, 12.79749794, 0.00000022, 32123),
        set("CAS-9", 315.98110778, 98.4976, 47.5609, 0.0004515, 30.0094, 330.1353, 14.41469172, 0.00000412, 25640),
    };
    return satellites;
}

StoredElements heoDemo() {
    // The year and semi-major axis keep their defaults, 26 and 0. At 2.00563 turns a day one orbit
    // takes about 718 minutes, and mean anomaly 240 puts the epoch about two hours past apogee.
    StoredElements e;
    e.name = "HEO-DEMO";
    e.epochDay = 315.5;
    e.inclination = 63.4;
    e.raan = 45;
    e.eccentricity = 0.72;
    e.argPerigee = 270;
    e.meanAnomaly = 240;
    e.meanMotion = 2.00563;
    e.decay = 0;
    e.epochRev = 10;
    return e;
}

}  // namespace kiertola::testing
