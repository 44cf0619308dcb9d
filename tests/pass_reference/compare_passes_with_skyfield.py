"""The tracker's predicted passes against SGP4's (skyfield's find_events).

For every element set of the TLE file, from three instants in the days after
the epochs, the probe predicts the next pass seen from Helsinki through the
tracker's own element file and search steps (AOS at -0.3 degrees, LOS at
-0.1, trial steps of 1 % and 0.2 % of a revolution); skyfield finds the rises
and sets above 0 degrees in the same window of 4 days.

Tolerances. The tracker's orbit is a Kepler ellipse with the secular drift
of node and perigee, some tens of km from SGP4 for a low orbit; near the
horizon an elevation off by a degree moves the AOS by tens of seconds, and
the search takes the first trial above its threshold, up to one step late.
So the AOS and the LOS are to agree within LIMIT_S seconds. The highest
elevation is that of the last trial before the elevation falls, 12 s apart
for a low orbit, where a pass near the zenith moves by a degree a second: it
is to agree within LIMIT_DEG degrees or LIMIT_SHARE of the elevation,
whichever is more. A pass that barely rises (below
GRAZING_DEG in SGP4) may be missed by either model: the tracker may then
report the pass after it. A satellite that never rises over the station must
have no pass within the window on either side.

Exit codes: 0 all within, 1 some outside (listed), 77 skyfield is missing.
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "orbit_reference"))
try:
    from skyfield.api import EarthSatellite, load, wgs84
except ImportError:
    print("skyfield is not installed (Debian: python3-skyfield); comparison skipped")
    sys.exit(77)
from compare_with_skyfield import read_tle, tracker_elements  # noqa: E402

STATION = ("Helsinki", 60.17, 24.94, 20.0)
CLOCK = "2026-11-12T12:00:00"
STARTS = [316 + 10 / 24, 316 + 22 / 24, 317 + 15.5 / 24]  # day numbers of 2026 (UTC)
WINDOW_DAYS = 4
LIMIT_S = 120.0
LIMIT_DEG = 2.0
LIMIT_SHARE = 0.06  # of the elevation, for high passes
GRAZING_DEG = 1.0


def sgp4_passes(satellite, observer, timescale, start):
    """(aos, culmination elevation, los) in day numbers, from the start on."""
    t0 = timescale.utc(2026, 1, start)
    t1 = timescale.utc(2026, 1, start + WINDOW_DAYS)
    times, events = satellite.find_events(observer, t0, t1, altitude_degrees=0.0)
    day_zero = timescale.utc(2026, 1, 0).tt  # 0h UTC on 31 December 2025 is day number 0
    days = [t.tt - day_zero for t in times]
    up = (satellite - observer).at(t0).altaz()[0].degrees > 0
    passes = []
    aos = start if up else None
    peak = None
    for day, event, time in zip(days, events, times):
        if event == 0:
            aos, peak = day, None
        elif event == 1 and aos is not None:
            peak = (satellite - observer).at(time).altaz()[0].degrees
        elif event == 2 and aos is not None:
            if peak is None:  # culminated before the start
                peak = (satellite - observer).at(timescale.utc(2026, 1, aos)).altaz()[0].degrees
            passes.append((aos, peak, day))
            aos = None
    return passes, (satellite - observer).at(t0).altaz()[0].degrees


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("--probe", required=True)
    arguments.add_argument("--tle", required=True)
    options = arguments.parse_args()
    timescale = load.timescale(builtin=True)
    sets = read_tle(options.tle)
    observer = wgs84.latlon(STATION[1], STATION[2], elevation_m=STATION[3])

    request = [f"clock {CLOCK}", "station {} {} {}".format(*STATION[1:])]
    satellites = {}
    for name, line1, line2 in sets:
        e = tracker_elements(line1, line2)
        satellites[e["catalog"]] = (name, EarthSatellite(line1, line2, name, timescale))
        request.append(
            "element {catalog} {epochYear} {epochDay!r} {inclination!r} {raan!r} {eccentricity!r} "
            "{argPerigee!r} {meanAnomaly!r} {meanMotion!r} {decay!r} {epochRev!r}".format(**e))
        for start in STARTS:
            request.append(f"from {e['catalog']} {start!r}")
    result = subprocess.run([options.probe], input="\n".join(request) + "\n", capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stderr)
        raise SystemExit(f"the probe failed with code {result.returncode}")

    failures = []
    worst_aos = worst_los = worst_el = 0.0
    print(f"next passes over {STATION[0]}; differences tracker - SGP4 in seconds and degrees")
    print(f"{'satellite':22} {'start':>10} {'AOS':>8} {'LOS':>8} {'max el':>7}  {'dAOS':>6} {'dLOS':>6} {'dEl':>5}")
    for line in result.stdout.splitlines():
        if line.startswith("#"):
            continue
        key, start, aos, peak, los, _steps, found, *_trials = line.split()
        start, aos, peak, los = map(float, (start, aos, peak, los))
        name, satellite = satellites[key]
        passes, altitude_at_start = sgp4_passes(satellite, observer, timescale, start)
        label = f"{name[:22]:22} {start:10.4f}"
        if found == "0":
            real = [p for p in passes if p[1] >= GRAZING_DEG]
            print(f"{label} no pass within {WINDOW_DAYS} days" + (f"; SGP4 has {len(real)}" if real else ""))
            if real:
                failures.append(f"{label}: no pass found, SGP4 has one at day {real[0][0]:.5f}")
            continue
        if abs(altitude_at_start) < 0.5:
            print(f"{label} on the horizon at the start ({altitude_at_start:.2f} deg), not compared")
            continue
        candidates = passes[:2] if passes and passes[0][1] < GRAZING_DEG else passes[:1]
        if not candidates:
            failures.append(f"{label}: the tracker has a pass at day {aos:.5f}, SGP4 none")
            continue
        best = min(candidates, key=lambda p: abs(p[0] - aos))
        d_aos, d_los, d_el = (aos - best[0]) * 86400, (los - best[2]) * 86400, peak - best[1]
        print(f"{label} {hhmm(aos):>8} {hhmm(los):>8} {peak:7.1f}  {d_aos:6.0f} {d_los:6.0f} {d_el:5.1f}")
        worst_aos, worst_los, worst_el = max(worst_aos, abs(d_aos)), max(worst_los, abs(d_los)), max(worst_el, abs(d_el))
        if abs(d_aos) > LIMIT_S or abs(d_los) > LIMIT_S or abs(d_el) > max(LIMIT_DEG, LIMIT_SHARE * best[1]):
            failures.append(f"{label}: AOS {d_aos:.0f} s, LOS {d_los:.0f} s, max elevation {d_el:.1f} deg off")
    print(f"worst: AOS {worst_aos:.0f} s, LOS {worst_los:.0f} s, max elevation {worst_el:.1f} deg "
          f"(limits {LIMIT_S:.0f} s, {LIMIT_DEG} deg or {LIMIT_SHARE:.0%} of the elevation)")
    if failures:
        print("outside the tolerances:")
        for failure in failures:
            print("  " + failure)
        return 1
    return 0


def hhmm(day):
    minutes = round((day % 1) * 1440)
    return f"{minutes // 60:02d}:{minutes % 60:02d}"


if __name__ == "__main__":
    sys.exit(main())
