#!/usr/bin/python3
"""Makes the demo's pass tables (*.LOC) for the station in Helsinki from the
element sets beside this script with Skyfield (Debian's python3-skyfield),
for the ten days from 12 November 2026, the first days of the element sets:
an independent check of the tables that kiertola-data passes --orbit sgp4
makes for the demo (build-data.sh): Skyfield's SGP4 beside the tracker's.

    demo/sources/make-pass-tables.py OUT_DIR
    diff -u OUT_DIR/SO-50.LOC demo-run/SO-50.LOC

A table is a text file: a title, the column header (" UTC" in characters 2
to 4, shown at the top of every page of the table viewer), and for each day a
date line ("--" and "*" followed by the day and month, right-aligned in two
characters each) with one line a minute while the satellite is above the
horizon (every five minutes for the satellite in a highly elliptical orbit,
which is up most of the day). The point below the satellite has its
geodetic latitude here, the geocentric one in kiertola-data's tables (as on
the tracking screen): up to 0.2 degrees apart.
"""
from datetime import datetime, timedelta, timezone
import sys
from pathlib import Path

from skyfield.api import EarthSatellite, load, wgs84

HERE = Path(__file__).resolve().parent
STATION = ("Helsinki", 60.17, 24.94, 20.0)
FIRST_DAY = datetime(2026, 11, 12, tzinfo=timezone.utc)
DAYS = 10
# Table: (element set, minutes from one line to the next).
TABLES = {"SO-50.LOC": ("SAUDISAT 1C (SO-50)", 1), "AO-7.LOC": ("OSCAR 7 (AO-7)", 1), "HEO-DEMO.LOC": ("HEO-DEMO", 5)}


def element_sets():
    lines = []
    for source in ("amateur-2026-11.tle", "heo-demo.tle"):
        lines += (HERE / source).read_text().splitlines()
    return {lines[i].strip(): (lines[i + 1], lines[i + 2]) for i in range(0, len(lines) - 2, 3)}


def table(name, satellite, timescale, step):
    station = wgs84.latlon(STATION[1], STATION[2], elevation_m=STATION[3])
    out = [f" {name:<13}{STATION[0]} {STATION[1]:.2f} N {STATION[2]:.2f} E"
           f"   elements {satellite.model.epochyr % 100:02d}{satellite.model.epochdays:.8f}",
           " UTC    Az    El   Range km   Lat     Lon"]
    for day in range(DAYS):
        start = FIRST_DAY + timedelta(days=day)
        out.append(f"------------------------ *{start.day:2d}.{start.month:2d}.{start.year} ------------------------")
        for minute in range(0, 24 * 60, step):
            when = start + timedelta(minutes=minute)
            t = timescale.from_datetime(when)
            elevation, azimuth, distance = (satellite - station).at(t).altaz()
            if elevation.degrees < 0:
                continue
            below = wgs84.subpoint_of(satellite.at(t))
            out.append(f" {when:%H%M}   {azimuth.degrees:5.1f}  {elevation.degrees:4.1f}   {distance.km:6.0f}"
                       f"   {below.latitude.degrees:5.1f}  {below.longitude.degrees:6.1f}")
    return "\r\n".join(out) + "\r\n"


def main():
    if len(sys.argv) != 2:
        raise SystemExit(f"usage: {sys.argv[0]} OUT_DIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    timescale = load.timescale()
    sets = element_sets()
    for file_name, (set_name, step) in TABLES.items():
        line1, line2 = sets[set_name]
        satellite = EarthSatellite(line1, line2, set_name, timescale)
        (out / file_name).write_bytes(table(file_name[:-4], satellite, timescale, step).encode("ascii"))


if __name__ == "__main__":
    main()
