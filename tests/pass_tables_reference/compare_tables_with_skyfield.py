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
# pass comparison (AOS, LOS, highest elevations).
from compare_passes_with_skyfield import GRAZING_DEG, LIMIT_DEG, LIMIT_S, LIMIT_SHARE  # noqa: E402
from compare_with_skyfield import (LOOK_LIMIT_DEG, NEAR_LIMIT_KM, SUBPOINT_LIMIT_DEG, angle_between,  # noqa: E402
                                   local_vector, read_tle)

STATIONS = [("Helsinki", 60.17, 24.94, 20.0, False), ("Santiago", -33.45, -70.67, 570.0, True)]
RENAMES = ["ISS (ZARYA)=ISS", "RS-44 & BREEZE-KM R/B=RS-44"]
FIRST_DAY = datetime(2026, 11, 12, tzinfo=timezone.utc)
DAYS = 1
HORIZON_DEG = 2.0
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


def read_table(path):
    """{minute index from FIRST_DAY: (az, el, range, lat, lon)}, the dates of its date lines, the title."""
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
        minute = (day - FIRST_DAY).days * 1440 + int(row.group(1)) * 60 + int(row.group(2))
        rows[minute] = tuple(float(row.group(k)) for k in range(3, 8))
    return title, dates, rows


def compare_table(place, near_allowed, name, satellite, observer, timescale, table):
    title, dates, rows = table
    failures = []
    if dates != [FIRST_DAY + timedelta(days=d) for d in range(DAYS)]:
        failures.append(f"{place}, {name}: date lines {dates}")
    minutes = range(DAYS * 1440)
    times = timescale.utc(2026, 11, 12, 0, list(minutes))
    altitude, azimuth, distance = (satellite - observer).at(times).altaz()
    position = satellite.at(times).frame_xyz(itrs).km
    worst_look = worst_subpoint = 0.0
    missing = extra = 0
    for i in minutes:
        up = altitude.degrees[i] >= 0
        if (i in rows) != up and abs(altitude.degrees[i]) >= HORIZON_DEG:
            failures.append(f"{place}, {name} minute {i}: SGP4 elevation {altitude.degrees[i]:.2f}, "
                            + ("a line" if i in rows else "no line"))
            extra += i in rows
            missing += i not in rows
        if i not in rows:
            continue
        az, el, range_km, latitude, longitude = rows[i]
        x, y, z = position[0][i], position[1][i], position[2][i]
        subpoint = angle_between(longitude, latitude, math.degrees(math.atan2(y, x)),
                                 math.degrees(math.atan2(z, math.hypot(x, y))))
        worst_subpoint = max(worst_subpoint, subpoint)
        if subpoint > SUBPOINT_LIMIT_DEG:
            failures.append(f"{place}, {name} minute {i}: the point below {subpoint:.2f} deg off")
        look = angle_between(az, el, azimuth.degrees[i], altitude.degrees[i])
        worst_look = max(worst_look, look)
        if look > LOOK_LIMIT_DEG:
            apart_km = math.dist(local_vector(az, el, range_km),
                                 local_vector(azimuth.degrees[i], altitude.degrees[i], distance.km[i]))
            near = math.radians(LOOK_LIMIT_DEG) * distance.km[i] < NEAR_LIMIT_KM
            if not (near_allowed and near and apart_km <= NEAR_LIMIT_KM):
                failures.append(f"{place}, {name} minute {i}: az {az} el {el}, SGP4 az {azimuth.degrees[i]:.1f} "
                                f"el {altitude.degrees[i]:.1f} ({look:.2f} deg, {apart_km:.0f} km apart)")
    print(f"  {name:10} {len(rows):5d} lines, look {worst_look:5.2f} deg, point below {worst_subpoint:4.2f} deg")
    return failures


def sgp4_passes(satellite, observer, timescale):
    """(aos, culmination elevation, los) as datetimes, SGP4's, in the window."""
    t0 = timescale.from_datetime(FIRST_DAY)
    t1 = timescale.from_datetime(FIRST_DAY + timedelta(days=DAYS))
    times, events = satellite.find_events(observer, t0, t1, altitude_degrees=0.0)
    passes, aos, peak = [], None, None
    for time, event in zip(times, events):
        if event == 0:
            aos, peak = time.utc_datetime(), None
        elif event == 1 and aos is not None:
            peak = (satellite - observer).at(time).altaz()[0].degrees
        elif event == 2 and aos is not None and peak is not None:
            passes.append((aos, peak, time.utc_datetime()))
            aos = None
    return passes


def compare_list(place, name, satellite, observer, timescale, listed):
    failures = []
    reference = sgp4_passes(satellite, observer, timescale)
    worst = 0.0
    for entry in listed:
        if entry["upAtStart"] or entry["upAtEnd"]:
            continue
        aos = datetime.fromisoformat(entry["aos"].replace("Z", "+00:00"))
        los = datetime.fromisoformat(entry["los"].replace("Z", "+00:00"))
        nearest = min(reference, key=lambda p: abs((p[0] - aos).total_seconds()), default=None)
        if nearest is None or abs((nearest[0] - aos).total_seconds()) > 1800:
            if entry["maxElevation"] >= GRAZING_DEG:
                failures.append(f"{place}, {name}: a pass at {entry['aos']} that SGP4 does not have")
            continue
        d_aos = (aos - nearest[0]).total_seconds()
        d_los = (los - nearest[2]).total_seconds()
        d_el = entry["maxElevation"] - nearest[1]
        worst = max(worst, abs(d_aos), abs(d_los))
        if abs(d_aos) > LIMIT_S or abs(d_los) > LIMIT_S or abs(d_el) > max(LIMIT_DEG, LIMIT_SHARE * nearest[1]):
            failures.append(f"{place}, {name} pass at {entry['aos']}: AOS {d_aos:.0f} s, LOS {d_los:.0f} s, "
                            f"highest elevation {d_el:.1f} deg off")
    starts = [datetime.fromisoformat(e["aos"].replace("Z", "+00:00")) for e in listed]
    for aos, peak, _ in reference:
        if peak >= GRAZING_DEG and aos > FIRST_DAY + timedelta(minutes=30) and \
                not any(abs((aos - start).total_seconds()) <= LIMIT_S for start in starts):
            failures.append(f"{place}, {name}: SGP4's pass at {aos:%d.%m. %H:%M:%S} is not listed")
    print(f"  {name:10} {len(listed):3d} passes, AOS and LOS within {worst:4.0f} s")
    return failures


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--tool", required=True)
    arguments.add_argument("--tle", required=True)
    options = arguments.parse_args()
    timescale = load.timescale(builtin=True)
    sets = {line1[2:7].strip(): EarthSatellite(line1, line2, name, timescale)
            for name, line1, line2 in read_tle(options.tle)}
    failures = []
    with tempfile.TemporaryDirectory() as directory:
        renames = [option for rename in RENAMES for option in ("--name", rename)]
        names = imported_names(tool(options, "tle", options.tle, *renames, "-o", directory))
        station_file(directory, options)
        for number, (place, latitude, longitude, height, near_allowed) in enumerate(STATIONS, 1):
            observer = wgs84.latlon(latitude, longitude, elevation_m=height)
            window = ["--dir", directory, "--station", str(number), "--from", f"{FIRST_DAY:%Y-%m-%d}",
                      "--days", str(DAYS)]
            tool(options, "passes", *window, "--force")
            listed = [json.loads(line) for line in tool(options, "passes", "--json", *window).splitlines()]
            print(f"station {number}, {place}")
            for name, catalog in names.items():
                satellite = sets[catalog]
                table = read_table(os.path.join(directory, name.replace("/", "_") + ".LOC"))
                if not table[0].startswith(f" {name}  {place} "):
                    failures.append(f"{place}, {name}: title {table[0]!r}")
                failures += compare_table(place, near_allowed, name, satellite, observer, timescale, table)
                passes = [e for e in listed if e["kind"] == "pass" and e["satellite"] == name]
                failures += compare_list(place, name, satellite, observer, timescale, passes)
    if failures:
        print(f"{len(failures)} outside the tolerances, the first ones:")
        for failure in failures[:30]:
            print("  " + failure)
        return 1
    print(f"all within {LOOK_LIMIT_DEG} deg on the sky, {SUBPOINT_LIMIT_DEG} deg on the globe, the lines as SGP4's "
          f"up to {HORIZON_DEG} deg from the horizon, AOS and LOS within {LIMIT_S:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
