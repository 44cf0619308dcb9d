"""The tracker's pass search under --orbit sgp4 against Skyfield's find_events.

For every element set of the TLE file the probe predicts the next pass over
Helsinki from two instants of the day the set is AGES_DAYS old (0, 7, 30 and
60 days), through the tracker's own files (RADAT.SAT and RADAT.TLE) and its
search steps with SGP4 chosen: the AOS is the first trial above -0.3
degrees, the culmination the trial before the elevation first falls (at 0
or above), the LOS the first trial at -0.1 or below; trials 1 % of a
revolution apart at -3 degrees and below, 0.2 % above.

With both sides on SGP4 the times must agree within the search's own
resolution: Skyfield's crossing of -0.3 degrees (rising) lies between the
trial before the AOS and the AOS trial, its crossing of -0.1 (setting)
between the trial before the LOS and the LOS trial, a culmination between
the two trials before the fall and the fall, each within SLACK_S (Skyfield's
own refinement, the station's Earth ellipsoid and the UT1 offset); the
reported highest elevation is Skyfield's at its trial within ELEVATION_DEG.
Without a pass in the search's window Skyfield has no culmination at 0 or
above in it. Where SGP4 gives no position at a trial (a decayed satellite),
python3-sgp4 gives the same error there. Skyfield's timescale takes UT1 as
UTC, as the tracker does.

Exit codes: 0 all within, 1 some outside (listed), 77 skyfield is missing.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "orbit_reference"))
try:
    from sgp4.api import Satrec
    from skyfield.api import EarthSatellite, wgs84
except ImportError:
    print("skyfield or python3-sgp4 is not installed (Debian: python3-skyfield); comparison skipped")
    sys.exit(77)
from compare_sgp4_with_skyfield import epoch_year, ut1_as_utc_timescale  # noqa: E402
from compare_with_skyfield import element_request, probe_options, read_tle, tracker_elements  # noqa: E402

STATION = ("Helsinki", 60.17, 24.94, 20.0)
CLOCK = "2026-11-12T12:00:00"
AGES_DAYS = [0, 7, 30, 60]
START_HOURS = [2.5, 13.0]  # after the epoch's instant on each of those days
AOS_ELEVATION = -0.3
LOS_ELEVATION = -0.1
SLACK_S = 1.0
ELEVATION_DEG = 0.01
SECONDS_PER_DAY = 86400.0


class Reference:
    """Skyfield's view of one set from the station, on the day-number scale
    of the set's year."""

    def __init__(self, line1, line2, name, timescale, observer, e):
        self.satellite = EarthSatellite(line1, line2, name, timescale)
        self.satrec = Satrec.twoline2rv(line1, line2)
        self.timescale = timescale
        self.observer = observer
        self.year = epoch_year(e)
        self.epoch_day = e["epochDay"]

    def time(self, day):
        return self.timescale.utc(self.year, 1, day)

    def day(self, time):
        return time.tt - self.timescale.utc(self.year, 1, 0).tt

    def elevation(self, day):
        return (self.satellite - self.observer).at(self.time(day)).altaz()[0].degrees

    def events(self, start, end, altitude):
        times, events = self.satellite.find_events(self.observer, self.time(start), self.time(end),
                                                   altitude_degrees=altitude)
        return [(self.day(t), event) for t, event in zip(times, events)]

    def error_at(self, day):
        error, _, _ = self.satrec.sgp4_tsince((day - self.epoch_day) * 1440.0)
        return error


def within(low, value, high):
    slack = SLACK_S / SECONDS_PER_DAY
    return low - slack <= value <= high + slack


def check_pass(label, reference, row, failures):
    start, aos, peak, los = row["start"], row["aos"], row["peak"], row["los"]
    if row["error"]:
        error = reference.error_at(row["failedTrial"])
        if error != row["error"]:
            failures.append(f"{label}: SGP4 error {row['error']} at day {row['failedTrial']:.5f}, python3-sgp4 "
                            f"{error}")
        return f"SGP4 error {row['error']} at day {row['failedTrial']:.4f} (python3-sgp4: {error})"
    if not row["found"]:
        culminations = [day for day, event in reference.events(start, aos, AOS_ELEVATION)
                        if event == 1 and reference.elevation(day) >= 0]
        if culminations:
            failures.append(f"{label}: no pass found, Skyfield culminates at day {culminations[0]:.5f}")
        return "no pass within the search's window"

    # Skyfield's find_events reports the rise and the set of a culmination
    # within its window, so the window begins before the first trial.
    first, last = row["aosTrial"] - 0.05, row["losTrial"] + 0.01
    rises = [day for day, event in reference.events(first, last, AOS_ELEVATION) if event == 0 and day >= start]
    if reference.elevation(start) > AOS_ELEVATION:
        if row["aosTrial"] != start:
            failures.append(f"{label}: up at the start, but the AOS is day {row['aosTrial']:.5f}")
    elif not rises or not within(row["beforeAosTrial"], rises[0], row["aosTrial"]):
        failures.append(f"{label}: AOS trial {row['beforeAosTrial']:.6f}..{row['aosTrial']:.6f}, Skyfield rises "
                        f"through {AOS_ELEVATION} at {rises[0] if rises else None}")

    earliest, before_fall, fall = row["culmination"]
    if earliest >= start:  # otherwise it culminated before the start, and the start is the highest trial
        culminations = [day for day, event in reference.events(first, last, AOS_ELEVATION) if event == 1]
        if not any(within(earliest, day, fall) for day in culminations):
            failures.append(f"{label}: culmination between trials {earliest:.6f} and {fall:.6f}, Skyfield's at "
                            f"{culminations}")
    if abs(reference.elevation(before_fall) - peak) > ELEVATION_DEG:
        failures.append(f"{label}: highest elevation {peak:.3f}, Skyfield {reference.elevation(before_fall):.3f} "
                        f"at that trial")

    sets = [day for day, event in reference.events(first, last, LOS_ELEVATION) if event == 2 and day >= fall]
    if not sets or not within(row["beforeLosTrial"], sets[0], row["losTrial"]):
        failures.append(f"{label}: LOS trial {row['beforeLosTrial']:.6f}..{row['losTrial']:.6f}, Skyfield sets "
                        f"through {LOS_ELEVATION} at {sets[0] if sets else None}")
    return f"AOS {aos:.5f} LOS {los:.5f} max {peak:5.1f}"


def main():
    options = probe_options(__doc__.splitlines()[0])
    timescale = ut1_as_utc_timescale()
    observer = wgs84.latlon(STATION[1], STATION[2], elevation_m=STATION[3])

    request = [f"clock {CLOCK}", "station {} {} {}".format(*STATION[1:]), "orbit sgp4"]
    references = {}
    for name, line1, line2 in read_tle(options.tle):
        e = tracker_elements(line1, line2)
        references[e["catalog"]] = (name, Reference(line1, line2, name, timescale, observer, e))
        request += element_request(e, line1, line2)
        for age in AGES_DAYS:
            for hours in START_HOURS:
                request.append(f"from {e['catalog']} {e['epochDay'] + age + hours / 24!r}")
    result = subprocess.run([options.probe], input="\n".join(request) + "\n", capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stderr)
        raise SystemExit(f"the probe failed with code {result.returncode}")

    failures = []
    print(f"next passes over {STATION[0]} under SGP4; the tracker's trials against Skyfield's events")
    for line in result.stdout.splitlines():
        if line.startswith("#"):
            continue
        words = line.split()
        key = words[0]
        numbers = list(map(float, words[1:]))
        row = dict(start=numbers[0], aos=numbers[1], peak=numbers[2], los=numbers[3], found=numbers[5] == 1,
                   beforeAosTrial=numbers[6], aosTrial=numbers[7], culmination=numbers[8:11],
                   beforeLosTrial=numbers[11], losTrial=numbers[12], error=int(numbers[13]), failedTrial=numbers[14])
        name, reference = references[key]
        label = f"{name[:22]:22} age {row['start'] - reference.epoch_day:5.1f} d"
        print(f"{label}  {check_pass(label, reference, row, failures)}")
    if failures:
        print("outside the search's resolution:")
        for failure in failures:
            print("  " + failure)
        return 1
    print(f"all within the search's trials (slack {SLACK_S} s) and {ELEVATION_DEG} deg")
    return 0


if __name__ == "__main__":
    sys.exit(main())
