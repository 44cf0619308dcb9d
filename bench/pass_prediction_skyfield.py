"""The next pass of every satellite of the demo element file through
skyfield's find_events (SGP4), from the instant of bench/pass_prediction_bench:
12 November 2026, 10:00 UTC, seen from Helsinki. Like the tracker, each search
looks up to 4 days ahead, a day at a time, until it has a whole pass.

Prints "skyfield_ms <milliseconds for all satellites>" (the best of several
rounds) and one line per satellite with its AOS and LOS (day numbers)."""

import sys
import time

try:
    from skyfield.api import EarthSatellite, load, wgs84
except ImportError:
    print("skyfield is not installed (Debian: python3-skyfield)", file=sys.stderr)
    sys.exit(77)

START = 316 + 10 / 24  # day number of 2026 (UTC)
WINDOW_DAYS = 4
ROUNDS = 5


def read_tle(path):
    with open(path, encoding="ascii") as text:
        lines = [line.rstrip("\n") for line in text if line.strip()]
    return [(lines[i].strip(), lines[i + 1], lines[i + 2]) for i in range(0, len(lines) - 2, 3)]


def next_pass(satellite, observer, timescale):
    for day in range(WINDOW_DAYS):
        t0 = timescale.utc(2026, 1, START + day)
        t1 = timescale.utc(2026, 1, START + day + 1)
        times, events = satellite.find_events(observer, t0, t1, altitude_degrees=0.0)
        rise = None
        for moment, event in zip(times, events):
            if event == 0:
                rise = moment
            elif event == 2 and (rise is not None or day == 0):
                return rise, moment
    return None, None


def main():
    timescale = load.timescale(builtin=True)
    observer = wgs84.latlon(60.17, 24.94, elevation_m=20.0)
    satellites = [EarthSatellite(l1, l2, name, timescale) for name, l1, l2 in read_tle(sys.argv[1])]
    best = None
    for _ in range(ROUNDS):
        began = time.perf_counter()
        passes = [next_pass(satellite, observer, timescale) for satellite in satellites]
        elapsed = time.perf_counter() - began
        best = elapsed if best is None else min(best, elapsed)
    print(f"skyfield_ms {best * 1000:.3f}")
    day_zero = timescale.utc(2026, 1, 0).tt
    for satellite, (rise, setting) in zip(satellites, passes):
        aos = "-" if rise is None else f"{rise.tt - day_zero:.5f}"
        los = "-" if setting is None else f"{setting.tt - day_zero:.5f}"
        print(f"pass {satellite.name.replace(' ', '_')} {aos} {los}")


if __name__ == "__main__":
    main()
