"""kiertola-data's pass tables and pass list against SGP4 (skyfield).

The real element sets of the orbit reference test are taken in as a station
takes them (kiertola-data tle into RADAT.SAT, the stations built into
SIJAINTI.DTA from text), and kiertola-data passes makes the tables (*.LOC)
and the list (--json) for 12 November 2026, the day after the epochs (the
sets are fresh: a day later the ones the air slows fastest drift beyond
these limits), seen from Helsinki
(station 1) and from Santiago de Chile (station 2, south and west, where a
sign error would show). Skyfield's SGP4 computes the same minutes.

Tolerances, as for the orbit and pass comparisons (the station's model is a
Kepler ellipse with the secular J2 drift, some tens of km from SGP4 for a
low orbit):
  - every line of a table: the direction within LOOK_LIMIT_DEG of SGP4's (at
    Santiago, where passes come closer, or within NEAR_LIMIT_KM where that
    angle spans less), the point below the satellite within SUBPOINT_LIMIT_DEG;
  - the lines of a day are the minutes at which SGP4 has the satellite up,
    except within HORIZON_DEG of the horizon, where the two models may
    differ; and every day has its date line;
  - the list's passes: AOS and LOS within LIMIT_S of SGP4's rises and sets,
    the highest elevation within LIMIT_DEG or LIMIT_SHARE of it; a pass that
    barely rises (below GRAZING_DEG in SGP4) may be missing on either side.

With --orbit sgp4 the tables are made from the sets' lines in RADAT.TLE
(which the import writes beside RADAT.SAT) by the tracker's SGP4, on the
fresh day and on a day 30 days later (AGED_DAYS), and the limits are SGP4's
own, with Skyfield's timescale taking UT1 as UTC as the tracker does (as in
the orbit comparison under SGP4):
  - every line: each printed value within half a unit of its last digit of
    SGP4's (0.05 degrees, 0.5 km), and beyond that by no more than the orbit
    comparison's limits: SGP4_LOOK_LIMIT_DEG for the direction,
    SGP4_RANGE_LIMIT_KM, SGP4_SUBPOINT_LIMIT_DEG for the point below; every
    title says "sgp4";
  - the lines of a day are exactly the minutes at which SGP4 has the
    satellite up, except within SGP4_HORIZON_DEG of the horizon;
  - the list's AOS and LOS within SGP4_LIMIT_S of SGP4's rises and sets, the
    highest elevation (printed to 0.1) within SGP4_ELEVATION_DEG beyond half
    its last digit; only a pass lower than
    SGP4_GRAZING_DEG (up for less than the minute between the list's steps)
    may be missing.

Exit codes: 0 all within, 1 some outside (listed), 77 skyfield is missing.
"""

import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile
from datetime import datetime, timedelta, timezone

for folder in ("orbit_reference", "pass_reference"):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", folder))
try:
    from skyfield.api import EarthSatellite, load, wgs84
    from skyfield.framelib import itrs
except ImportError:
    print("skyfield is not installed (Debian: python3-skyfield); comparison skipped")
    sys.exit(77)
# The limits of the orbit comparison (directions, points below) and of the
# pass comparison (AOS, LOS, highest elevations), for each model.
from compare_passes_with_skyfield import GRAZING_DEG, LIMIT_DEG, LIMIT_S, LIMIT_SHARE  # noqa: E402
from compare_sgp4_with_skyfield import LOOK_LIMIT_DEG as SGP4_LOOK_LIMIT_DEG  # noqa: E402
from compare_sgp4_with_skyfield import RANGE_LIMIT_KM as SGP4_RANGE_LIMIT_KM  # noqa: E402
from compare_sgp4_with_skyfield import SUBPOINT_LIMIT_DEG as SGP4_SUBPOINT_LIMIT_DEG  # noqa: E402
from compare_sgp4_with_skyfield import ut1_as_utc_timescale  # noqa: E402
from compare_with_skyfield import (LOOK_LIMIT_DEG, NEAR_LIMIT_KM, SUBPOINT_LIMIT_DEG, angle_between,  # noqa: E402
                                   local_vector, read_tle)

STATIONS = [("Helsinki", 60.17, 24.94, 20.0, False), ("Santiago", -33.45, -70.67, 570.0, True)]
RENAMES = ["ISS (ZARYA)=ISS", "RS-44 & BREEZE-KM R/B=RS-44"]
FIRST_DAY = datetime(2026, 11, 12, tzinfo=timezone.utc)
AGED_DAYS = 30
DAYS = 1
HORIZON_DEG = 2.0
# Half a unit of the last digit a table prints: degrees, km.
PRINTED_DEG = 0.05
PRINTED_KM = 0.5
SGP4_HORIZON_DEG = 0.02
SGP4_LIMIT_S = 2.0
SGP4_ELEVATION_DEG = 0.02
SGP4_GRAZING_DEG = 0.5
REFINE_WINDOW = timedelta(minutes=15)
LINE = re.compile(r"^ (\d\d)(\d\d)   ([ \d.]{5})  ([ \d.-]{4})   ([ \d]{6})   ([ \d.-]{5})  ([ \d.-]{6})$")
DATE_LINE = re.compile(r"^-+ \*([ \d]\d)\.([ \d]\d)\.(\d{4}) -+$")


def tool(options, *arguments):
    result = subprocess.run([options.tool, *arguments], capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"kiertola-data {' '.join(arguments)} failed ({result.returncode}):\n{result.stderr}")
    return result.stdout


def station_file(directory, options):
    source = os.path.join(directory, "sijainti.toml")
    with open(source, "w", encoding="utf-8") as text:
        text.write('file = "SIJAINTI.DTA"\nrecords = 6\n')
        for name, latitude, longitude, height, _ in STATIONS:
            text.write(f'\n[[record]]\nname = "{name}"\nlatitude = {latitude}\nlongitude = {longitude}\n'
                       f'height = {height}\n')
    tool(options, "build", source, "-o", directory)


def imported_names(report):
    """Name -> catalogue number, from the tle command's report."""
    names = {}
    for line in report.splitlines()[1:]:
        slot, name, catalog, *_ = line.split()
        names[name] = catalog
    return names


def read_table(path, first_day):
    """{minute index from first_day: (az, el, range, lat, lon)}, the dates of its date lines, the title."""
    with open(path, encoding="cp437", newline="") as text:
        lines = text.read().split("\r\n")
    assert lines[-1] == "", f"{path}: the last line has no CR LF"
    title, header, body = lines[0], lines[1], lines[2:-1]
    assert header[1:4] == "UTC", f"{path}: no column header"
    rows, dates, day = {}, [], None
    for line in body:
        date = DATE_LINE.match(line)
        if date:
            day = datetime(int(date.group(3)), int(date.group(2)), int(date.group(1)), tzinfo=timezone.utc)
            dates.append(day)
            continue
        row = LINE.match(line)
        assert row and day is not None, f"{path}: a line out of shape: {line!r}"
        minute = (day - first_day).days * 1440 + int(row.group(1)) * 60 + int(row.group(2))
        rows[minute] = tuple(float(row.group(k)) for k in range(3, 8))
    return title, dates, rows


def off(printed, exact, period=None):
    """How far a printed value lies from the exact one (modulo period)."""
    difference = printed - exact
    if period is not None:
        difference = (difference + period / 2) % period - period / 2
    return abs(difference)


def compare_sgp4_line(place, name, i, row, sky):
    """A line of an SGP4 table against Skyfield's values at its minute."""
    az, el, range_km, latitude, longitude = row
    sky_az, sky_el, sky_range, sky_latitude, sky_longitude = sky
    # The model's direction limit, spread over the two angles it may move
    # (the azimuth by it over the cosine of the elevation).
    az_limit = PRINTED_DEG + (SGP4_LOOK_LIMIT_DEG / max(math.cos(math.radians(sky_el)), 1e-3))
    checks = [("azimuth", off(az, sky_az, 360), az_limit),
              ("elevation", off(el, sky_el), PRINTED_DEG + SGP4_LOOK_LIMIT_DEG),
              ("range", off(range_km, sky_range), PRINTED_KM + SGP4_RANGE_LIMIT_KM),
              ("latitude", off(latitude, sky_latitude), PRINTED_DEG + SGP4_SUBPOINT_LIMIT_DEG),
              ("longitude", off(longitude, sky_longitude, 360), PRINTED_DEG + SGP4_SUBPOINT_LIMIT_DEG)]
    return [f"{place}, {name} minute {i}: {what} {difference:.4f} off (limit {limit:.4f}): line {row}, SGP4 {sky}"
            for what, difference, limit in checks if difference > limit]


def compare_table(place, near_allowed, name, satellite, observer, timescale, table, first_day, sgp4):
    title, dates, rows = table
    failures = []
    if dates != [first_day + timedelta(days=d) for d in range(DAYS)]:
        failures.append(f"{place}, {name}: date lines {dates}")
    minutes = range(DAYS * 1440)
    times = timescale.utc(first_day.year, first_day.month, first_day.day, 0, list(minutes))
    altitude, azimuth, distance = (satellite - observer).at(times).altaz()
    position = satellite.at(times).frame_xyz(itrs).km
    worst_look = worst_subpoint = 0.0
    missing = extra = 0
    horizon = SGP4_HORIZON_DEG if sgp4 else HORIZON_DEG
    for i in minutes:
        up = altitude.degrees[i] >= 0
        if (i in rows) != up and abs(altitude.degrees[i]) >= horizon:
            failures.append(f"{place}, {name} minute {i}: SGP4 elevation {altitude.degrees[i]:.2f}, "
                            + ("a line" if i in rows else "no line"))
            extra += i in rows
            missing += i not in rows
        if i not in rows:
            continue
        az, el, range_km, latitude, longitude = rows[i]
        x, y, z = position[0][i], position[1][i], position[2][i]
        sky_longitude = math.degrees(math.atan2(y, x))
        sky_latitude = math.degrees(math.atan2(z, math.hypot(x, y)))
        subpoint = angle_between(longitude, latitude, sky_longitude, sky_latitude)
        worst_subpoint = max(worst_subpoint, subpoint)
        look = angle_between(az, el, azimuth.degrees[i], altitude.degrees[i])
        worst_look = max(worst_look, look)
        if sgp4:
            failures += compare_sgp4_line(place, name, i, rows[i], (azimuth.degrees[i], altitude.degrees[i],
                                                                    distance.km[i], sky_latitude, sky_longitude))
            continue
        if subpoint > SUBPOINT_LIMIT_DEG:
            failures.append(f"{place}, {name} minute {i}: the point below {subpoint:.2f} deg off")
        if look > LOOK_LIMIT_DEG:
            apart_km = math.dist(local_vector(az, el, range_km),
                                 local_vector(azimuth.degrees[i], altitude.degrees[i], distance.km[i]))
            near = math.radians(LOOK_LIMIT_DEG) * distance.km[i] < NEAR_LIMIT_KM
            if not (near_allowed and near and apart_km <= NEAR_LIMIT_KM):
                failures.append(f"{place}, {name} minute {i}: az {az} el {el}, SGP4 az {azimuth.degrees[i]:.1f} "
                                f"el {altitude.degrees[i]:.1f} ({look:.2f} deg, {apart_km:.0f} km apart)")
    print(f"  {name:10} {len(rows):5d} lines, look {worst_look:6.3f} deg, point below {worst_subpoint:5.3f} deg")
    return failures


def events(satellite, observer, timescale, start, end):
    """Skyfield's rises (0), culminations (1) and sets (2) through 0 degrees
    from start to end: [(datetime, event)]."""
    times, kinds = satellite.find_events(observer, timescale.from_datetime(start), timescale.from_datetime(end),
                                         altitude_degrees=0.0)
    return [(time.utc_datetime(), kind) for time, kind in zip(times, kinds)]


def sgp4_passes(satellite, observer, timescale, first_day):
    """(aos, culmination elevation, los) as datetimes, SGP4's, in the window.
    Over a whole day find_events finds every pass but may place a low one's
    rise or set tens of seconds off, so each pass's times are taken again
    from find_events over the half hour around it."""
    passes, aos, peak = [], None, None
    for time, event in events(satellite, observer, timescale, first_day, first_day + timedelta(days=DAYS)):
        if event == 0:
            aos, peak = time, None
        elif event == 1 and aos is not None:
            peak = time
        elif event == 2 and aos is not None and peak is not None:
            around = events(satellite, observer, timescale, peak - REFINE_WINDOW, peak + REFINE_WINDOW)
            rise = min((t for t, kind in around if kind == 0), key=lambda t: abs(t - aos), default=aos)
            down = min((t for t, kind in around if kind == 2), key=lambda t: abs(t - time), default=time)
            elevation = (satellite - observer).at(timescale.from_datetime(peak)).altaz()[0].degrees
            passes.append((rise, elevation, down))
            aos = None
    return passes


def compare_list(place, name, satellite, observer, timescale, listed, first_day, sgp4):
    failures = []
    reference = sgp4_passes(satellite, observer, timescale, first_day)
    limit_s = SGP4_LIMIT_S if sgp4 else LIMIT_S
    grazing = SGP4_GRAZING_DEG if sgp4 else GRAZING_DEG
    worst = 0.0
    for entry in listed:
        if entry["upAtStart"] or entry["upAtEnd"]:
            continue
        aos = datetime.fromisoformat(entry["aos"].replace("Z", "+00:00"))
        los = datetime.fromisoformat(entry["los"].replace("Z", "+00:00"))
        nearest = min(reference, key=lambda p: abs((p[0] - aos).total_seconds()), default=None)
        if nearest is None or abs((nearest[0] - aos).total_seconds()) > 1800:
            if entry["maxElevation"] >= grazing:
                failures.append(f"{place}, {name}: a pass at {entry['aos']} that SGP4 does not have")
            continue
        d_aos = (aos - nearest[0]).total_seconds()
        d_los = (los - nearest[2]).total_seconds()
        d_el = entry["maxElevation"] - nearest[1]
        worst = max(worst, abs(d_aos), abs(d_los))
        el_limit = PRINTED_DEG + SGP4_ELEVATION_DEG if sgp4 else max(LIMIT_DEG, LIMIT_SHARE * nearest[1])
        if abs(d_aos) > limit_s or abs(d_los) > limit_s or abs(d_el) > el_limit:
            failures.append(f"{place}, {name} pass at {entry['aos']}: AOS {d_aos:.0f} s, LOS {d_los:.0f} s, "
                            f"highest elevation {d_el:.1f} deg off")
    starts = [datetime.fromisoformat(e["aos"].replace("Z", "+00:00")) for e in listed]
    for aos, peak, _ in reference:
        if peak >= grazing and aos > first_day + timedelta(minutes=30) and \
                not any(abs((aos - start).total_seconds()) <= limit_s for start in starts):
            failures.append(f"{place}, {name}: SGP4's pass at {aos:%d.%m. %H:%M:%S} is not listed")
    print(f"  {name:10} {len(listed):3d} passes, AOS and LOS within {worst:5.1f} s")
    return failures


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--tool", required=True)
    arguments.add_argument("--tle", required=True)
    arguments.add_argument("--orbit", choices=["kepler", "sgp4"], default="kepler")
    options = arguments.parse_args()
    sgp4 = options.orbit == "sgp4"
    timescale = ut1_as_utc_timescale() if sgp4 else load.timescale(builtin=True)
    first_days = [FIRST_DAY, FIRST_DAY + timedelta(days=AGED_DAYS)] if sgp4 else [FIRST_DAY]
    sets = {line1[2:7].strip(): EarthSatellite(line1, line2, name, timescale)
            for name, line1, line2 in read_tle(options.tle)}
    failures = []
    with tempfile.TemporaryDirectory() as directory:
        renames = [option for rename in RENAMES for option in ("--name", rename)]
        names = imported_names(tool(options, "tle", options.tle, *renames, "-o", directory))
        station_file(directory, options)
        for first_day in first_days:
            for number, (place, latitude, longitude, height, near_allowed) in enumerate(STATIONS, 1):
                observer = wgs84.latlon(latitude, longitude, elevation_m=height)
                window = ["--dir", directory, "--station", str(number), "--from", f"{first_day:%Y-%m-%d}",
                          "--days", str(DAYS), "--orbit", options.orbit]
                tool(options, "passes", *window, "--force")
                listed = [json.loads(line) for line in tool(options, "passes", "--json", *window).splitlines()]
                print(f"station {number}, {place}, {first_day:%d.%m.%Y}, --orbit {options.orbit}")
                for name, catalog in names.items():
                    satellite = sets[catalog]
                    table = read_table(os.path.join(directory, name.replace("/", "_") + ".LOC"), first_day)
                    if not table[0].startswith(f" {name}  {place} ") or \
                            not table[0].endswith(f" {options.orbit}  kiertola-data"):
                        failures.append(f"{place}, {name}: title {table[0]!r}")
                    failures += compare_table(place, near_allowed, name, satellite, observer, timescale, table,
                                              first_day, sgp4)
                    passes = [e for e in listed if e["kind"] == "pass" and e["satellite"] == name]
                    failures += compare_list(place, name, satellite, observer, timescale, passes, first_day, sgp4)
                failures += [f"{place}: {e['satellite']} lost at {e['from']}" for e in listed if e["kind"] == "lost"]
    if failures:
        print(f"{len(failures)} outside the tolerances, the first ones:")
        for failure in failures[:30]:
            print("  " + failure)
        return 1
    if sgp4:
        print(f"all within half a printed digit and {SGP4_LOOK_LIMIT_DEG} deg on the sky, {SGP4_RANGE_LIMIT_KM} km "
              f"of range, {SGP4_SUBPOINT_LIMIT_DEG} deg on the globe, the lines as SGP4's up to {SGP4_HORIZON_DEG} "
              f"deg from the horizon, AOS and LOS within {SGP4_LIMIT_S:.0f} s, highest elevations within "
              f"{SGP4_ELEVATION_DEG} deg")
    else:
        print(f"all within {LOOK_LIMIT_DEG} deg on the sky, {SUBPOINT_LIMIT_DEG} deg on the globe, the lines as "
              f"SGP4's up to {HORIZON_DEG} deg from the horizon, AOS and LOS within {LIMIT_S:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
