"""The tracker under --orbit sgp4 against Skyfield and python3-sgp4.

For every element set of a TLE file, the set goes through the tracker's own
files (RADAT.SAT and RADAT.TLE, as kiertola-data's import writes them) and
code with SGP4 chosen, and the probe computes where the satellite is seen
from a station in Finland and one in Chile, every AGE_STEP_MINUTES minutes
of a day AGES_DAYS after the epoch (sets 0, 7, 30 and 60 days old).

Skyfield computes the same instants with its own SGP4 and frames. The
tracker has no Earth-orientation data and takes UT for UT1, so Skyfield's
timescale is made with UT1 = UTC for the comparison; the station positions
differ by the two Earth ellipsoids (the station's 6378.16 km and 1/298.25,
WGS84's) by some metres. Hence:
  - while the satellite is above the horizon the two directions are at most
    LOOK_LIMIT_DEG apart on the sky and the elevations at most that much;
  - the ranges agree within RANGE_LIMIT_KM;
  - the sub-satellite points (geocentric latitude) within SUBPOINT_LIMIT_DEG;
  - where SGP4 gives no position (a satellite decayed by then), the tracker
    has none either, with the same error code.
The phase and orbit number come from SGP4's mean anomaly: the tracker's mean
anomaly within the revolution agrees with python3-sgp4's (its Satrec's mm
after the same propagation) within MEAN_ANOMALY_LIMIT_RAD, and its orbit
number is the epoch's revolution number plus the whole revolutions of that
mean anomaly counted on from the epoch (unwrapped every UNWRAP_MINUTES).

Exit codes: 0 all within, 1 some outside (the worst are listed), 77 skyfield
or python3-sgp4 is not installed (the test is skipped).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    from sgp4.api import Satrec
    from skyfield.api import load, wgs84
    from skyfield.framelib import itrs
except ImportError:
    print("skyfield or python3-sgp4 is not installed (Debian: python3-skyfield); comparison skipped")
    sys.exit(77)
from compare_with_skyfield import STATIONS, angle_between, probe_options, read_tle, run_probe  # noqa: E402

AGES_DAYS = [0, 7, 30, 60]
AGE_STEP_MINUTES = 2
LOOK_LIMIT_DEG = 0.01
RANGE_LIMIT_KM = 0.05
SUBPOINT_LIMIT_DEG = 0.001
MEAN_ANOMALY_LIMIT_RAD = 1e-7
UNWRAP_MINUTES = 10
STATION_TWO_PI = 6.2831853  # the station's own constant for a full turn


def ut1_as_utc_timescale():
    """A timescale whose UT1 is UTC: its Delta T is TT - UTC."""
    builtin = load.timescale(builtin=True)
    t = builtin.utc(2026, 11, 12)
    return load.timescale(delta_t=float(t.delta_t + t.dut1))


def instants(e):
    days = []
    for age in AGES_DAYS:
        start = e["epochDay"] + age
        days += [start + minute / 1440.0 for minute in range(0, 1440 + 1, AGE_STEP_MINUTES)]
    return days


def epoch_year(e):
    return 2000 + e["epochYear"] if e["epochYear"] < 57 else 1900 + e["epochYear"]


class MeanAnomaly:
    """python3-sgp4's mean anomaly of a set, counted on from the epoch by
    following it every UNWRAP_MINUTES minutes (well under half a revolution
    of any orbit here)."""

    def __init__(self, line1, line2):
        self.satrec = Satrec.twoline2rv(line1, line2)
        self.minutes = 0.0
        self.reduced = self.satrec.mo
        self.unwrapped = self.satrec.mo

    def at(self, minutes):
        """(error code, mean anomaly within a revolution, mean anomaly from the epoch)."""
        while self.minutes + UNWRAP_MINUTES < minutes:
            self._follow(self.minutes + UNWRAP_MINUTES)
        error = self._follow(minutes)
        return error, self.reduced, self.unwrapped

    def _follow(self, minutes):
        error, _, _ = self.satrec.sgp4_tsince(minutes)
        if error == 0:
            turned = math.remainder(self.satrec.mm - self.reduced, 2 * math.pi)
            self.unwrapped += turned
            self.reduced = self.satrec.mm
        self.minutes = minutes
        return error


def main():
    options = probe_options(__doc__.splitlines()[0])
    timescale = ut1_as_utc_timescale()
    sets = read_tle(options.tle)
    lines_by_catalog = {line1[2:7].strip(): (line1, line2) for _, line1, line2 in sets}

    failures = []
    for place, latitude_deg, longitude_deg, height_m, _ in STATIONS:
        observer = wgs84.latlon(latitude_deg, longitude_deg, elevation_m=height_m)
        satellites, rows = run_probe(options.probe, (place, latitude_deg, longitude_deg, height_m), sets, timescale,
                                     instants, sgp4=True)
        print(f"station {place}: worst differences tracker - Skyfield (degrees, km) and - python3-sgp4 (rad)")
        print(f"{'satellite':24} {'visible':>7} {'look':>7} {'el':>7} {'range':>7} {'subpt':>7} {'M':>8} "
              f"{'no pos':>6}")
        for key, (name, satellite, e) in satellites.items():
            computed = rows.get(key, [])
            year = epoch_year(e)
            days = [row[0] for row in computed]
            times = timescale.utc(year, 1, days)
            altitude, azimuth, distance = (satellite - observer).at(times).altaz()
            position = satellite.at(times).frame_xyz(itrs).km
            mean = MeanAnomaly(*lines_by_catalog[key])
            worst = dict(look=0.0, el=0.0, range=0.0, subpoint=0.0, mean=0.0)
            visible = without_position = 0
            for i, (day, az, el, range_km, latitude, longitude, mean_anomaly, orbit, phase, model) in enumerate(
                    computed):
                label = f"{place}, {name} day {day:.5f}"
                error, reduced, unwrapped = mean.at((day - e["epochDay"]) * 1440.0)
                if error != 0:
                    without_position += 1
                    if model != f"error:{error}":
                        failures.append(f"{label}: SGP4 error {error}, the tracker {model}")
                    continue
                if model != "sgp4":
                    failures.append(f"{label}: the tracker computed with {model}, not SGP4")
                    continue
                x, y, z = position[0][i], position[1][i], position[2][i]
                subpoint = angle_between(longitude, latitude, math.degrees(math.atan2(y, x)),
                                         math.degrees(math.atan2(z, math.hypot(x, y))))
                worst["subpoint"] = max(worst["subpoint"], subpoint)
                if subpoint > SUBPOINT_LIMIT_DEG:
                    failures.append(f"{label}: sub-satellite point {subpoint:.5f} deg off")
                range_error = abs(range_km - distance.km[i])
                worst["range"] = max(worst["range"], range_error)
                if range_error > RANGE_LIMIT_KM:
                    failures.append(f"{label}: range {range_km:.3f} km, Skyfield {distance.km[i]:.3f} km")
                check_mean_anomaly(label, e, mean_anomaly, orbit, phase, reduced, unwrapped, worst, failures)
                if altitude.degrees[i] <= 0:
                    continue
                visible += 1
                look = angle_between(az, el, azimuth.degrees[i], altitude.degrees[i])
                elevation_error = abs(el - altitude.degrees[i])
                worst["look"] = max(worst["look"], look)
                worst["el"] = max(worst["el"], elevation_error)
                if look > LOOK_LIMIT_DEG or elevation_error > LOOK_LIMIT_DEG:
                    failures.append(f"{label}: az {az:.4f} el {el:.4f}, Skyfield az {azimuth.degrees[i]:.4f} "
                                    f"el {altitude.degrees[i]:.4f} ({look:.4f} deg apart)")
            print(f"{name[:24]:24} {visible:7d} {worst['look']:7.4f} {worst['el']:7.4f} {worst['range']:7.4f} "
                  f"{worst['subpoint']:7.5f} {worst['mean']:8.1e} {without_position:6d}")
    print(f"limits: {LOOK_LIMIT_DEG} deg on the sky and in elevation, {RANGE_LIMIT_KM} km in range, "
          f"{SUBPOINT_LIMIT_DEG} deg on the globe, {MEAN_ANOMALY_LIMIT_RAD} rad of mean anomaly")
    if failures:
        print(f"{len(failures)} comparisons outside the limits, the first ones:")
        for failure in failures[:20]:
            print("  " + failure)
        return 1
    return 0


def check_mean_anomaly(label, e, mean_anomaly, orbit, phase, reduced, unwrapped, worst, failures):
    """The tracker's mean anomaly within the revolution, orbit number and
    phase against SGP4's mean anomaly."""
    difference = abs(math.remainder(mean_anomaly - reduced, 2 * math.pi))
    worst["mean"] = max(worst["mean"], difference)
    if difference > MEAN_ANOMALY_LIMIT_RAD:
        failures.append(f"{label}: mean anomaly {mean_anomaly:.9f}, python3-sgp4 {reduced % (2 * math.pi):.9f}")
    revolutions = e["epochRev"] + unwrapped / (2 * math.pi)
    if abs(revolutions - round(revolutions)) < 1e-6:
        return  # on a revolution's boundary either count is right
    if orbit != math.floor(revolutions):
        failures.append(f"{label}: orbit number {orbit:.0f}, SGP4's mean anomaly gives {math.floor(revolutions)}")
    within = (revolutions - math.floor(revolutions)) * STATION_TWO_PI
    units = 40.743665 * within + 0.5  # the station's 256ths of a revolution, rounded below
    if abs(units - round(units)) > 1e-4 and phase != math.floor(units):
        failures.append(f"{label}: phase {phase:.0f}/256, SGP4's mean anomaly gives {math.floor(units)}")


if __name__ == "__main__":
    sys.exit(main())
