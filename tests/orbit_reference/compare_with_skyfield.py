"""The tracker's look angles and sub-satellite points against SGP4.

For every element set of a TLE file, the set is converted to the tracker's
element record (epoch year and day, inclination, node, eccentricity, argument
of perigee, mean anomaly, mean motion, decay = 2 x the first-derivative field,
revolution number; semi-major axis 0 so that the tracker computes it), and the
probe computes, through the tracker's own code, where the satellite is seen
from a station in Finland (and one in Chile) every minute of the day after
the epoch. Skyfield's SGP4 computes the same instants.

Tolerances. The tracker's model is a Kepler ellipse with the secular J2
drift of node and perigee, held through each revolution, and a sidereal angle
from a yearly formula; it has none of SGP4's periodic terms, so its position
differs from SGP4's by up to some 50 km for a low orbit. Hence:
  - while SGP4 has the satellite above the horizon, the two directions are at
    most LOOK_LIMIT_DEG apart on the sky and the elevations differ by at most
    that much; only where the satellite is so near that LOOK_LIMIT_DEG spans
    less than NEAR_LIMIT_KM (high passes) may it be off by more, as long as
    the two positions are within NEAR_LIMIT_KM of each other (not for the
    station in Finland, which must meet LOOK_LIMIT_DEG everywhere);
  - at every instant the two sub-satellite points (geocentric latitude) are at
    most SUBPOINT_LIMIT_DEG apart on the globe.
A sign, frame or unit error shows as tens of degrees, a time-scale error as
degrees (a day of sidereal time is a degree of longitude and 3 to 6 degrees
of look angle), outside these.

Exit codes: 0 all within, 1 some outside (the worst cases are listed), 77
skyfield is not installed (the test is skipped).
"""

import argparse
import math
import subprocess
import sys

try:
    from skyfield.api import EarthSatellite, load, wgs84
    from skyfield.framelib import itrs
except ImportError:
    print("skyfield is not installed (Debian: python3-skyfield); comparison skipped")
    sys.exit(77)

# Degrees north, degrees east, metres, and whether the near-pass allowance
# applies: the station in Finland the tracker was made for must be within
# LOOK_LIMIT_DEG at every instant; the one south and west of Greenwich, where
# a sign error would show, sees more passes close overhead.
STATIONS = [("Helsinki", 60.2, 24.9, 30.0, False), ("Santiago", -33.45, -70.66, 570.0, True)]
CLOCK = "2026-11-12T12:00:00"  # the program's start: its year gives the sidereal constant
MINUTES = 24 * 60             # one day after each epoch, a sample every minute
LOOK_LIMIT_DEG = 2.0
NEAR_LIMIT_KM = 50.0
SUBPOINT_LIMIT_DEG = 1.0


def read_tle(path):
    with open(path, encoding="ascii") as text:
        lines = [line.rstrip("\n") for line in text if line.strip()]
    sets = []
    for i in range(0, len(lines) - 2, 3):
        name, line1, line2 = lines[i].strip(), lines[i + 1], lines[i + 2]
        if not (line1.startswith("1 ") and line2.startswith("2 ")):
            raise SystemExit(f"{path}: element set {name!r} is not a TLE pair")
        sets.append((name, line1, line2))
    return sets


def tracker_elements(line1, line2):
    """The fields of the tracker's element record, in its units."""
    epoch = line1[18:32]
    first_derivative = float(line1[33:43])  # rev/day^2 / 2
    return {
        "catalog": line1[2:7].strip(),
        "epochYear": int(epoch[:2]),
        "epochDay": float(epoch[2:]),
        "inclination": float(line2[8:16]),
        "raan": float(line2[17:25]),
        "eccentricity": float("0." + line2[26:33].strip()),
        "argPerigee": float(line2[34:42]),
        "meanAnomaly": float(line2[43:51]),
        "meanMotion": float(line2[52:63]),
        "decay": 2 * first_derivative,
        "epochRev": float(line2[63:68]),
    }


def angle_between(azimuth1, elevation1, azimuth2, elevation2):
    """Degrees between two directions given as azimuth and elevation."""
    a1, e1, a2, e2 = map(math.radians, (azimuth1, elevation1, azimuth2, elevation2))
    cosine = math.sin(e1) * math.sin(e2) + math.cos(e1) * math.cos(e2) * math.cos(a1 - a2)
    return math.degrees(math.acos(max(-1.0, min(1.0, cosine))))


def local_vector(azimuth, elevation, range_km):
    """East, north and up components (km) of a direction and range."""
    a, e = math.radians(azimuth), math.radians(elevation)
    return (range_km * math.cos(e) * math.sin(a), range_km * math.cos(e) * math.cos(a), range_km * math.sin(e))


def probe_options(description):
    """The command line every comparison takes: the probe and the TLE file."""
    arguments = argparse.ArgumentParser(description=description)
    arguments.add_argument("--probe", required=True)
    arguments.add_argument("--tle", required=True)
    return arguments.parse_args()


def compare_everywhere(description, compare_at, verdict):
    """The comparison of compare_at(station, sets, timescale, probe) at every
    station, for the probe and TLE file of the command line: the exit code,
    and the verdict or the first failures printed. The Doppler comparison
    runs its own compare_at through this too."""
    options = probe_options(description)
    timescale = load.timescale(builtin=True)  # no download
    sets = read_tle(options.tle)
    failures = []
    for station in STATIONS:
        failures += compare_at(station, sets, timescale, options.probe)
    if failures:
        print(f"{len(failures)} comparisons outside the tolerances, the first ones:")
        for failure in failures[:20]:
            print("  " + failure)
        return 1
    print(verdict)
    return 0


def probe_days(name, e, computed):
    """The year of the set's epoch and the day numbers of the probe's rows,
    which must be one every minute of the day after the epoch."""
    if len(computed) != MINUTES + 1:
        raise SystemExit(f"{name}: the probe gave {len(computed)} instants, not {MINUTES + 1}")
    year = 2000 + e["epochYear"] if e["epochYear"] < 57 else 1900 + e["epochYear"]
    return year, [row[0] for row in computed]


def main():
    return compare_everywhere(__doc__.splitlines()[0], compare_at,
                              f"all within {LOOK_LIMIT_DEG} deg on the sky (or {NEAR_LIMIT_KM} km when near) "
                              f"and {SUBPOINT_LIMIT_DEG} deg on the globe")


def element_request(e, line1=None, line2=None):
    """The probe's lines of one set: its element record, and its two lines
    for RADAT.TLE when given."""
    request = [
        "element {catalog} {epochYear} {epochDay!r} {inclination!r} {raan!r} {eccentricity!r} "
        "{argPerigee!r} {meanAnomaly!r} {meanMotion!r} {decay!r} {epochRev!r}".format(**e)]
    if line1 is not None:
        request += [f"tle1 {line1}", f"tle2 {line2}"]
    return request


def run_probe(probe, station, sets, timescale, instants=None, sgp4=False):
    """The tracker's rows per catalog number (the numbers after the catalog
    number of each line, the day first, and a last word that is not a number
    as a string), and the sets by catalog number: by default one instant
    every minute of the day after each epoch, or the day numbers that
    instants(e) gives. With sgp4 the tracker computes with SGP4 from the
    sets' lines. The Doppler comparison runs its probe with this too."""
    request = [f"clock {CLOCK}", "station {} {} {}".format(*station[1:4])]
    if sgp4:
        request.append("orbit sgp4")
    satellites = {}
    for name, line1, line2 in sets:
        e = tracker_elements(line1, line2)
        key = e["catalog"]
        satellites[key] = (name, EarthSatellite(line1, line2, name, timescale), e)
        request += element_request(e, line1, line2) if sgp4 else element_request(e)
        days = instants(e) if instants else [e["epochDay"] + minute / 1440.0 for minute in range(MINUTES + 1)]
        for day in days:
            request.append(f"at {key} {day!r}")

    result = subprocess.run([probe], input="\n".join(request) + "\n", capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stderr)
        raise SystemExit(f"the probe failed with code {result.returncode}")
    rows = {}
    for line in result.stdout.splitlines():
        if line.startswith("#"):
            continue
        key, *words = line.split()
        rows.setdefault(key, []).append(tuple(float(w) for w in words[:-1]) + (number_or_word(words[-1]),))
    return satellites, rows


def number_or_word(text):
    try:
        return float(text)
    except ValueError:
        return text


def compare_at(station, sets, timescale, probe):
    place, latitude_deg, longitude_deg, height_m, near_allowed = station
    observer = wgs84.latlon(latitude_deg, longitude_deg, elevation_m=height_m)
    satellites, rows = run_probe(probe, station, sets, timescale)
    failures = []
    print(f"station {place} ({latitude_deg} N, {longitude_deg} E, {height_m} m); errors in degrees and km")
    print(f"{'satellite':24} {'visible':>7} {'look max':>9} {'el max':>7} {'range max':>9} {'km apart':>8} {'subpoint max':>12}")
    for key, (name, satellite, e) in satellites.items():
        computed = rows.get(key, [])
        year, days = probe_days(name, e, computed)
        times = timescale.utc(year, 1, days)
        altitude, azimuth, distance = (satellite - observer).at(times).altaz()
        position = satellite.at(times).frame_xyz(itrs).km
        worst_look = worst_elevation = worst_range = worst_subpoint = worst_km = 0.0
        visible = 0
        beyond_strict = 0
        for i, (day, az, el, range_km, latitude, longitude, *_) in enumerate(computed):
            x, y, z = position[0][i], position[1][i], position[2][i]
            reference_latitude = math.degrees(math.atan2(z, math.hypot(x, y)))
            reference_longitude = math.degrees(math.atan2(y, x))
            subpoint = angle_between(longitude, latitude, reference_longitude, reference_latitude)
            worst_subpoint = max(worst_subpoint, subpoint)
            if subpoint > SUBPOINT_LIMIT_DEG:
                failures.append(f"{place}, {name} day {day:.5f}: sub-satellite point {subpoint:.2f} deg off")
            if altitude.degrees[i] <= 0:
                continue
            visible += 1
            look = angle_between(az, el, azimuth.degrees[i], altitude.degrees[i])
            elevation_error = abs(el - altitude.degrees[i])
            apart_km = math.dist(local_vector(az, el, range_km),
                                 local_vector(azimuth.degrees[i], altitude.degrees[i], distance.km[i]))
            worst_km = max(worst_km, apart_km)
            worst_look = max(worst_look, look)
            worst_elevation = max(worst_elevation, elevation_error)
            worst_range = max(worst_range, abs(range_km - distance.km[i]))
            if look > LOOK_LIMIT_DEG or elevation_error > LOOK_LIMIT_DEG:
                near = math.radians(LOOK_LIMIT_DEG) * distance.km[i] < NEAR_LIMIT_KM
                if near_allowed and near and apart_km <= NEAR_LIMIT_KM:
                    beyond_strict += 1
                else:
                    failures.append(
                        f"{place}, {name} day {day:.5f}: az {az:.2f} el {el:.2f}, SGP4 az {azimuth.degrees[i]:.2f} "
                        f"el {altitude.degrees[i]:.2f} ({look:.2f} deg, {apart_km:.0f} km apart, "
                        f"range {distance.km[i]:.0f} km)")
        print(f"{name[:24]:24} {visible:7d} {worst_look:9.3f} {worst_elevation:7.3f} {worst_range:9.1f} "
              f"{worst_km:8.1f} {worst_subpoint:12.3f}"
              + (f"  ({beyond_strict} near instants beyond {LOOK_LIMIT_DEG} deg)" if beyond_strict else ""))
    return failures


if __name__ == "__main__":
    sys.exit(main())
