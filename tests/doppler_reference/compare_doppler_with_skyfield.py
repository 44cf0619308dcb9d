"""The tracker's Doppler shift against the range rate of SGP4.

For every element set of a TLE file the probe runs the tracker's own Doppler
step every minute of the day after the epoch, from a station in Finland and
one in Chile: two range samples 6 s apart, as a tracking step takes them, and
the shift per MHz and the corrected frequency of a 435 MHz down-link that the
step computes from them, and the transmit frequency of a 145.9 MHz up-link.
Skyfield's SGP4 gives the range rate over the same two instants (its ranges
at both, differenced as the tracker does), which is turned into the shift a
receiver sees, -rate / c per MHz, and the one the transmitter is set to so
that the satellite hears the up-link, +rate / c per MHz. (The program
applies the shift at the later sample, about 3 s after the middle of the
pair it describes; what that lag costs the receiver is the end-to-end test's
business, tests/e2e/frequency_control_test.cpp.)

Tolerances, while SGP4 has the satellite above the horizon:
  - the shift per MHz within LIMIT_HZ_PER_MHZ, the corrected 435 MHz
    frequency within 435 times that, and the 145.9 MHz up-link's transmit
    frequency within 145.9 times that, of the other sign;
  - the same sign wherever SGP4's shift is larger than the limit (near the
    closest approach the shift passes through zero and either sign is right).
What the limit allows: the tracker's orbit model (a Kepler ellipse with the
secular J2 drift, up to some 50 km from SGP4 for a low orbit, so some tens of
m/s in velocity: a few tenths of a Hz per MHz), and the speed of light taken as
1.08e9 km/h (0.07 %) for the down-link. A sign or unit error shows as tens of
Hz per MHz.

Not judged (but counted and shown): the instants whose two samples lie on
either side of the start of a revolution. The orbit model holds node and
perigee through a revolution and turns them on to the present when the next
begins (orbit/README.md), so the position steps by up to some tens of km
there, and the one Doppler sample across the step is off by up to some Hz
per MHz, once a revolution.

Exit codes: 0 all within, 1 some outside (the worst cases are listed), 77
skyfield is not installed (the test is skipped).
"""

import sys

try:
    from skyfield.api import wgs84
except ImportError:
    print("skyfield is not installed (Debian: python3-skyfield); comparison skipped")
    sys.exit(77)

sys.path.insert(0, __file__.rsplit("/", 2)[0] + "/orbit_reference")
from compare_with_skyfield import compare_everywhere, probe_days, run_probe  # noqa: E402

LIMIT_HZ_PER_MHZ = 3.0
DOWN_LINK_MHZ = 435.0
UP_LINK_MHZ = 145.9
LIGHT_KM_PER_S = 299792.458
SAMPLE_SECONDS = 6.0  # as the probe takes its two samples


def range_rates(satellite, observer, timescale, year, days):
    """km/s along the line of sight from the observer over the SAMPLE_SECONDS
    before each instant, positive while receding."""
    now = (satellite - observer).at(timescale.utc(year, 1, days)).distance().km
    before = (satellite - observer).at(timescale.utc(year, 1, [d - SAMPLE_SECONDS / 86400 for d in days])).distance().km
    return [(now[i] - before[i]) / SAMPLE_SECONDS for i in range(len(days))]


def compare_at(station, sets, timescale, probe):
    place, latitude_deg, longitude_deg, height_m, _ = station
    observer = wgs84.latlon(latitude_deg, longitude_deg, elevation_m=height_m)
    satellites, rows = run_probe(probe, station, sets, timescale)
    failures = []
    print(f"station {place}: Hz per MHz while up")
    print(f"{'satellite':24} {'up':>5} {'largest':>8} {'worst':>7} {'at':>8} {'new rev':>7} {'its worst':>9} "
          f"{'up-link worst Hz':>16}")
    for key, (name, satellite, e) in satellites.items():
        computed = rows.get(key, [])
        year, days = probe_days(name, e, computed)
        altitude = (satellite - observer).at(timescale.utc(year, 1, days)).altaz()[0].degrees
        rates = range_rates(satellite, observer, timescale, year, days)
        up = refreshes = 0
        worst = largest = refresh_worst = up_link_worst = 0.0
        worst_day = 0.0
        for i, (day, _, per_mhz, shift_hz, refreshed, up_link_hz) in enumerate(computed):
            if altitude[i] <= 0:
                continue
            up += 1
            reference = -rates[i] / LIGHT_KM_PER_S * 1e6
            largest = max(largest, abs(reference))
            error = abs(per_mhz - reference)
            shift_error = abs(shift_hz - reference * DOWN_LINK_MHZ)
            up_link_reference = -reference * UP_LINK_MHZ
            up_link_error = abs(up_link_hz - up_link_reference)
            if refreshed:
                # The orbit model's step at a new revolution: counted, shown, not judged.
                refreshes += 1
                refresh_worst = max(refresh_worst, error)
                continue
            if error > worst:
                worst, worst_day = error, day
            up_link_worst = max(up_link_worst, up_link_error)
            if error > LIMIT_HZ_PER_MHZ or shift_error > LIMIT_HZ_PER_MHZ * DOWN_LINK_MHZ:
                failures.append(f"{place}, {name} day {day:.5f}: {per_mhz:.2f} Hz/MHz ({shift_hz:.0f} Hz at "
                                f"{DOWN_LINK_MHZ} MHz), SGP4 {reference:.2f}")
            elif abs(reference) > LIMIT_HZ_PER_MHZ and (per_mhz > 0) != (reference > 0):
                failures.append(f"{place}, {name} day {day:.5f}: sign of {per_mhz:.2f}, SGP4 {reference:.2f}")
            if up_link_error > LIMIT_HZ_PER_MHZ * UP_LINK_MHZ:
                failures.append(f"{place}, {name} day {day:.5f}: up-link {up_link_hz:.0f} Hz from {UP_LINK_MHZ} MHz, "
                                f"SGP4 {up_link_reference:.0f}")
            elif abs(up_link_reference) > LIMIT_HZ_PER_MHZ * UP_LINK_MHZ and (up_link_hz > 0) != (up_link_reference > 0):
                failures.append(f"{place}, {name} day {day:.5f}: sign of the up-link's {up_link_hz:.0f} Hz, "
                                f"SGP4 {up_link_reference:.0f}")
        print(f"{name[:24]:24} {up:5d} {largest:8.2f} {worst:7.3f} {worst_day:8.3f} {refreshes:7d} {refresh_worst:9.2f} "
              f"{up_link_worst:16.1f}")
    return failures


def main():
    return compare_everywhere(__doc__.splitlines()[0], compare_at,
                              f"all within {LIMIT_HZ_PER_MHZ} Hz per MHz of SGP4's range rate, signs alike, "
                              f"down-link and up-link")


if __name__ == "__main__":
    sys.exit(main())
