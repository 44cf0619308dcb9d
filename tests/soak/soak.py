#!/usr/bin/env python3
"""A soak run: the tracker headless in test mode for days of computed time,
following a stored pair with antenna control and frequency control on the
simulated interface unit and transceiver,
checked from what the run leaves outside the program only:

- the screen and device dumps of the script, written into named pipes, so
  that the program waits at each of them while the data directory and
  /proc/PID are looked at (the resident memory, the .NXT files);
- the data directory watched through inotify (every .NXT file made and
  deleted, in order);
- the --log of every port access (every value latched into a rotator) and of
  every byte the transceiver was sent;
- the exit code after F10.

The run is made twice, the same both times (the headless clock is
virtual): the first pauses once a day and tells in which order the .NXT
files come; the second pauses also at every switch of the alternation, when
row 24 shows the new file's name.

    soak.py --kiertola BIN --data-tool BIN [--days N] [--no-memory-check]

Checks: the run ends with F10 and code 0; each day has tracking phases of
both satellites (every pass search ended, the alternation kept switching);
at every moment at most one .NXT file is in the directory, and at every
pause it names the satellite the screen says is followed; no rotator command
lies outside the calibration's limits (the position ramps, which try 0, 1,
... until the comparator answers, are measurements and are told apart); the
CAT satellite's receiver stays on its Doppler-shifted down-link, its
command bytes reach the transceiver and the tuning pulses go on; and the
resident memory does not grow from day 1 to the last day. Exit code 0
when everything holds, 1 when something does not, 77 (skipped) without gmt
for the demo's map.
"""
import argparse
import ctypes
import ctypes.util
import datetime
import math
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import tomllib

TOP = pathlib.Path(__file__).resolve().parents[2]
START = datetime.datetime(2026, 11, 12, 12, 0, 0)  # local time, 10:00 UTC with the offset of 2 h
CLOCK_OFFSET_HOURS = 2
TEST_STEP_SECONDS = 59
PAIR = 3  # ISS and SO-50 in the demo's PARIVAL.DTA
SATELLITES = ("ISS", "SO-50")  # its first and second satellite
# SO-50 has the demo's CAT file (an IC-910H on COM1) and is under frequency
# control; the ISS has no start frequency in the frequency list.
CAT_SATELLITE, CAT_DOWN_LINK_MHZ = "SO-50", 436.795
# A low orbit's Doppler shift at 437 MHz is within 11 kHz; a Doppler step
# more of lag and a tuning step of 1 kHz.
RECEIVER_BAND_MHZ = 0.015
# A run may take this long per day of computed time before it counts as hung.
WALL_SECONDS_PER_DAY = 60
# Resident memory may differ by this much between day 1 and the last day
# (the allocator's pages come and go a little, and the simulated devices'
# bounded records fill: 64 kB of the transceiver's bytes), and by the second
# much over the second half of a run of ten days or more.
MEMORY_SLACK_KB = 256
LATE_MEMORY_SLACK_KB = 32

LPT_DATA, LPT_STATUS, LPT_CONTROL = 0x378, 0x379, 0x37A
STROBE, AZIMUTH_SELECTED, POSITION_REACHED = 0x01, 0x08, 0x10


class Failure(Exception):
    pass


# ---- the data directory through inotify -------------------------------------

IN_MOVED_FROM, IN_MOVED_TO, IN_CREATE, IN_DELETE, IN_Q_OVERFLOW = 0x40, 0x80, 0x100, 0x200, 0x4000
IN_NONBLOCK = 0o4000


class DirectoryWatch:
    """The .NXT files of a directory as they come and go."""

    def __init__(self, directory):
        self.libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self.fd = self.libc.inotify_init1(IN_NONBLOCK)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        mask = IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE
        if self.libc.inotify_add_watch(self.fd, str(directory).encode(), mask) < 0:
            raise OSError(ctypes.get_errno(), "inotify_add_watch")
        self.present = set()
        self.announced = []  # every .NXT file that appeared, in order
        self.most_present = 0

    def close(self):
        os.close(self.fd)

    def drain(self):
        while True:
            try:
                chunk = os.read(self.fd, 65536)
            except BlockingIOError:
                return
            at = 0
            while at < len(chunk):
                _, mask, _, length = struct.unpack_from("iIII", chunk, at)
                name = chunk[at + 16:at + 16 + length].rstrip(b"\0").decode("utf-8", "replace")
                at += 16 + length
                if mask & IN_Q_OVERFLOW:
                    raise Failure("the directory watch lost events")
                if not name.upper().endswith(".NXT"):
                    continue
                if mask & (IN_MOVED_TO | IN_CREATE):
                    self.present.add(name)
                    self.announced.append(name)
                elif mask & (IN_MOVED_FROM | IN_DELETE):
                    self.present.discard(name)
                self.most_present = max(self.most_present, len(self.present))


# ---- the run ------------------------------------------------------------------

def build_data(data_tool, directory):
    if shutil.which("gmt") is None:
        print("SKIPPED: the demo's map needs gmt and gmt-gshhg-low (tools/install-deps.sh test)")
        sys.exit(77)
    build = pathlib.Path(data_tool).parent
    subprocess.run([str(TOP / "demo" / "build-data.sh"), str(build), str(directory)], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run([data_tool, "build", str(TOP / "demo" / "sources" / "asetus.toml"), "--set",
                    f"clockOffsetHours={CLOCK_OFFSET_HOURS}", "-o", str(directory)], check=True,
                   stdout=subprocess.DEVNULL)


def calibration_limits(data_tool, directory):
    """The command values the calibration allows, as the station takes them."""
    def record(name):
        dump = subprocess.run([data_tool, "dump", str(directory / name)], check=True, capture_output=True, text=True)
        return tomllib.loads(dump.stdout)["record"][0]
    az, el = record("ROTKALA.DTA"), record("ROTKALE.DTA")
    precision = 1e-6
    return {
        "az": (math.ceil(az["azRawStart"] + az["azEndMargin"] - precision),
               math.floor(az["azRawEnd"] - az["azEndMargin"] + precision)),
        "el": (math.ceil(el["elRawZero"] - precision),
               math.floor(el["elRawZero"] + el["elRawPerDegree"] * el["elMaxElevation"] + precision)),
    }


def day_text(day):
    """Row 3's date at the first tracking step of that day after the start,
    with what follows it: the clock on row 12 (hh.mm.ss) can read like a date."""
    return (START + datetime.timedelta(days=day)).strftime("%d.%m.%y") + "  Vaihe"


def write_script(path, pauses):
    """The start, then a pause (a screen dump and a device dump, each into a
    named pipe) at each of the pauses' texts, in order, then F10."""
    lines = [
        'wait "Valinta ?"', "type 1", 'wait "Jatkan k/e ?"', "key k",
        'wait "Ohjelman testaus k/e ?"', "key k", 'wait "sekuntia ?"', f"type {TEST_STEP_SECONDS}",
        'wait "PC-ohjaus"', "key Enter",
        # The unit starts in hand control: both rotators to automatic, and
        # the program goes on with antenna control.
        'wait "POISSA"', "lpt manual off",
    ]
    for point in pauses:
        lines += [f'wait "{text}"' for text in point["texts"]]
        lines += [f"dump {point['screen']}", f"devices {point['devices']}"]
    lines += ["key F10"]
    path.write_text("\n".join(lines) + "\n")


OPENAT = 257  # the system call number on x86-64


def blocked_in_open(pid):
    """Whether the process waits for a reader of a named pipe it opens: the
    kernel's wait for the other end, or, where /proc does not name kernel
    functions, a sleep in openat (the headless run never sleeps otherwise)."""
    proc = pathlib.Path(f"/proc/{pid}")
    try:
        wchan = (proc / "wchan").read_text()
        if wchan == "wait_for_partner":
            return True
        if wchan not in ("", "0"):
            return False
        state = (proc / "stat").read_text().rsplit(")", 1)[1].split()[0]
        return state == "S" and (proc / "syscall").read_text().split()[0] == str(OPENAT)
    except (OSError, IndexError):
        return False


def resident_kb(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    raise Failure("no VmRSS for the run")


def wait_until_blocked(process, watch, deadline):
    while not blocked_in_open(process.pid):
        watch.drain()
        if process.poll() is not None:
            raise Failure(f"the run ended early with code {process.returncode}")
        if time.monotonic() > deadline:
            raise Failure("the run did not reach its next pause in time (a hang?)")
        time.sleep(0.0005)


def read_pipe(path):
    with open(path, "rb") as pipe:
        return pipe.read().decode("utf-8")


def followed_satellite(screen_rows):
    """Row 13: " 1. ISS " says which of the pair is followed."""
    match = re.match(r"\s*([12])\. (\S+)", screen_rows[12])
    if not match:
        raise Failure("row 13 names no satellite followed: " + screen_rows[12])
    return match.group(2)


def pause(process, watch, point):
    """The program waits at the pause's dumps: look at it, then let it go on."""
    wait_until_blocked(process, watch, point["deadline"])
    watch.drain()
    rss = resident_kb(process.pid)
    in_directory = sorted(p.name for p in point["data"].iterdir() if p.name.upper().endswith(".NXT"))
    rows = read_pipe(point["screen"]).split("\n")
    wait_until_blocked(process, watch, point["deadline"])
    devices = dict(line.split(" ", 1) for line in read_pipe(point["devices"]).splitlines() if " " in line)
    try:
        followed = followed_satellite(rows)
    except Failure as failure:
        raise Failure(f"{point['what']}: {failure}\n" + "\n".join(rows)) from None
    expected = followed.replace("/", "_") + ".NXT"
    if in_directory != [expected]:
        raise Failure(f"{point['what']}: {followed} is followed, the directory holds {in_directory}")
    if rows[23].strip() != expected:
        raise Failure(f"{point['what']}: {followed} is followed, row 24 says {rows[23].strip()!r}")
    return {"what": point["what"], "day": point.get("day"), "rss": rss, "followed": followed,
            "announced": len(watch.announced), "rx_mhz": float(devices.get("rx_mhz", "nan")),
            "pulses": int(devices.get("rx_pulses_up", 0)) + int(devices.get("rx_pulses_down", 0))}


# ---- the port log -------------------------------------------------------------

def read_port_log(log_path):
    """The values latched into each rotator, ramps apart, and the bytes the
    transceiver on COM1 was sent: (commands, ramps, cat_bytes)."""
    commands = {"az": [], "el": []}
    ramps = 0
    cat_bytes = 0
    control = data = None
    ramp = None  # [axis, values, reached]
    latched = None  # the axis and value of the last latch, until its status read

    def settle(pending):
        nonlocal ramps
        if pending is None:
            return
        axis, values, reached = pending
        if reached or values[-1] == 255:
            ramps += 1
        else:  # not a ramp after all: every value was a command
            commands[axis].extend(values)

    with open(log_path) as log:
        for line in log:
            parts = line.split()
            if len(parts) != 4:
                continue
            _, direction, port, value = parts
            if direction == "com1" and port == "byte":
                cat_bytes += 1
            if direction not in ("in", "out"):
                continue
            port, value = int(port, 16), int(value, 16)
            if direction == "out" and port == LPT_DATA:
                data = value
            elif direction == "out" and port == LPT_CONTROL:
                if control is not None and control & STROBE and not value & STROBE:
                    axis = "az" if value & AZIMUTH_SELECTED else "el"
                    if ramp and ramp[0] == axis and not ramp[2] and data == ramp[1][-1] + 1:
                        ramp[1].append(data)
                    else:
                        settle(ramp)
                        ramp = [axis, [data], False] if data == 0 else None
                        if ramp is None:
                            commands[axis].append(data)
                    latched = axis
                control = value
            elif direction == "in" and port == LPT_STATUS and latched is not None:
                if ramp and ramp[0] == latched and value & POSITION_REACHED:
                    ramp[2] = True
                latched = None
    settle(ramp)
    return commands, ramps, cat_bytes


# ---- the whole ----------------------------------------------------------------

def day_pauses(days):
    """Day 0 at the first pass, then the first tracking step of each day
    after it (row 3 shows the date from then on)."""
    return [{"what": "day 0", "day": 0, "texts": ["QSO"]}] + [
        {"what": f"day {day}", "day": day, "texts": [day_text(day)]} for day in range(1, days + 1)]


def with_switch_pauses(days, survey, announced):
    """The day pauses and, between them, a pause at each switch the survey
    saw: once row 24 names the other satellite's .NXT file and row 13 says
    that satellite is followed (the first tracking step writes row 13 after
    the file)."""
    pauses = []
    names = [name for name in announced]
    seen = 0
    for day_pause, surveyed in zip(days, survey):
        for index in range(max(seen, 1), surveyed["announced"]):
            if names[index] != names[index - 1]:
                satellite = names[index][:-len(".NXT")]
                label = f" {SATELLITES.index(satellite) + 1}. {satellite} " if satellite in SATELLITES else satellite
                pauses.append({"what": f"switch {index} to {satellite}", "day": None, "texts": [names[index], label]})
        seen = max(seen, surveyed["announced"])
        pauses.append(day_pause)
    return pauses


def run_once(args, work, data, pauses, name):
    """One run of the tracker through the pauses; its pauses' findings, the
    directory watch, its log and its wall time."""
    log = work / f"{name}.log"
    for number, point in enumerate(pauses):
        point["data"] = data
        for kind in ("screen", "devices"):
            point[kind] = work / f"{name}-{number:04d}-{kind}"
            os.mkfifo(point[kind])
    script = work / f"{name}.txt"
    write_script(script, pauses)
    watch = DirectoryWatch(data)
    started = time.monotonic()
    deadline = started + WALL_SECONDS_PER_DAY * max(args.days, 1)
    for point in pauses:
        point["deadline"] = deadline
    process = subprocess.Popen(
        [args.kiertola, "--frontend", "headless", "--dir", str(data), "--clock", START.isoformat(),
         "--script", str(script), "--log", str(log), "x", "-", str(PAIR)],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    report = []
    try:
        for point in pauses:
            report.append(pause(process, watch, point))
        code = process.wait(timeout=max(1.0, deadline - time.monotonic()))
    except BaseException:
        process.kill()
        process.wait()
        raise
    finally:
        errors = process.stderr.read()
    wall = time.monotonic() - started
    watch.drain()
    watch.close()
    if code != 0:
        raise Failure(f"the run ended with code {code}: {errors.strip()}")
    for leftover in data.iterdir():
        if leftover.name.upper().endswith(".NXT"):
            leftover.unlink()
    return report, watch, log, wall


def soak(args):
    work = pathlib.Path(tempfile.mkdtemp(prefix="kiertola-soak-"))
    try:
        data = work / "data"
        build_data(args.data_tool, data)
        limits = calibration_limits(args.data_tool, data)
        survey, surveyed, _, _ = run_once(args, work, data, day_pauses(args.days), "survey")
        pauses = with_switch_pauses(day_pauses(args.days), survey, surveyed.announced)
        report, watch, log, wall = run_once(args, work, data, pauses, "soak")
        if watch.announced != surveyed.announced:
            raise Failure("the second run made other .NXT files than the first: the run is not the same twice")
        return summarise(args, [entry for entry in report if entry["day"] is not None], report, watch, log,
                         limits, wall)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def switches(names):
    return sum(1 for before, after in zip(names, names[1:]) if before != after)


def summarise(args, report, every_pause, watch, log, limits, wall):
    problems = []
    names = [name[:-4] for name in watch.announced]
    if watch.most_present > 1:
        problems.append(f"{watch.most_present} .NXT files in the directory at once")
    unknown = sorted(set(names) - set(SATELLITES))
    if unknown:
        problems.append(f".NXT files of satellites outside the pair: {unknown}")
    per_day, phases_per_day = [], []
    for day in range(1, len(report)):
        if report[day]["announced"] == report[day - 1]["announced"]:
            problems.append(f"day {day}: no tracking phase began since day {day - 1}")
        # The phase under way at the previous pause, and those begun since.
        phases = names[max(report[day - 1]["announced"] - 1, 0):report[day]["announced"]]
        per_day.append(switches(phases))
        phases_per_day.append(report[day]["announced"] - report[day - 1]["announced"])
        if set(phases) != set(SATELLITES):
            problems.append(f"day {day}: tracking phases of {sorted(set(phases))} only")
    switch_pauses = len(every_pause) - len(report)
    commands, ramps, cat_bytes = read_port_log(log)
    for axis, (lowest, highest) in limits.items():
        outside = [value for value in commands[axis] if not lowest <= value <= highest]
        if outside:
            problems.append(f"{axis}: {len(outside)} commands outside {lowest}..{highest}, e.g. {outside[:5]}")
        if not commands[axis]:
            problems.append(f"{axis}: no command at all")
    # Frequency control: the CAT satellite's receiver follows its down-link
    # (within the Doppler shift of a low orbit and a step of lag), its
    # command bytes reach the transceiver, the tuning pulses go on.
    cat_pauses = [entry for entry in every_pause if entry["followed"] == CAT_SATELLITE]
    off = [entry for entry in cat_pauses if not abs(entry["rx_mhz"] - CAT_DOWN_LINK_MHZ) <= RECEIVER_BAND_MHZ]
    if not cat_pauses:
        problems.append(f"no pause while {CAT_SATELLITE} was followed")
    for entry in off[:5]:
        problems.append(f"{entry['what']}: the receiver at {entry['rx_mhz']:.4f} MHz while {CAT_SATELLITE} is followed")
    shifts = [1000 * (entry["rx_mhz"] - CAT_DOWN_LINK_MHZ) for entry in every_pause]
    if max(shifts) - min(shifts) < 1:
        problems.append("the receiver never moved off the down-link: no Doppler shift followed")
    first, last = report[1 if len(report) > 2 else 0], report[-1]
    if not last["pulses"] > report[0]["pulses"]:
        problems.append(f"no tuning pulses from day 0 to day {last['day']}")
    if cat_bytes == 0:
        problems.append("no CAT command bytes on COM1")
    growth = last["rss"] - first["rss"]
    # The second half of a long run: the devices' bounded records are full.
    middle = report[len(report) // 2]
    late_growth = last["rss"] - middle["rss"]
    if not args.no_memory_check and growth > MEMORY_SLACK_KB:
        problems.append(f"resident memory grew by {growth} kB from day {first['day']} to day {last['day']}")
    if not args.no_memory_check and args.days >= 10 and late_growth > LATE_MEMORY_SLACK_KB:
        problems.append(f"resident memory grew by {late_growth} kB from day {middle['day']} to day {last['day']}")

    print(f"soak: {args.days} days of test mode (step {TEST_STEP_SECONDS} s) from {START:%d.%m.%Y %H:%M} local, "
          f"pair {PAIR} ({' + '.join(SATELLITES)}), antenna and frequency control on the simulated devices; "
          f"{wall:.1f} s of wall time")
    marks = sorted({first["day"], *(day for day in (10, 20) if day < last["day"]), last["day"]})
    print("  resident memory: " + ", ".join(f"day {day} {report[day]['rss']} kB" for day in marks) +
          f" ({growth:+d} kB from day {first['day']}, {late_growth:+d} kB from day {middle['day']}), most "
          f"{max(entry['rss'] for entry in report)} kB" + (" (not checked)" if args.no_memory_check else ""))
    print(f"  tracking phases (every pass search ended): {len(names)}, per day {min(phases_per_day)} to "
          f"{max(phases_per_day)}")
    print(f"  alternation switches: {switches(names)}, per day {min(per_day)} to {max(per_day)}; the .NXT file "
          f"named the satellite followed at all {len(every_pause)} pauses ({switch_pauses} at switches), "
          f"never two at once")
    for axis, (lowest, highest) in limits.items():
        values = commands[axis]
        span = f"{min(values)}..{max(values)}" if values else "none"
        print(f"  {axis} commands: {len(values)}, values {span}, limits {lowest}..{highest}")
    print(f"  position ramps (measurements): {ramps}")
    if cat_pauses:
        print(f"  frequency control: the receiver {min(shifts):+.1f} .. {max(shifts):+.1f} kHz from {CAT_SATELLITE}'s "
              f"down-link at the {len(every_pause)} pauses ({len(cat_pauses)} with {CAT_SATELLITE} followed); "
              f"{last['pulses']} tuning pulses, {cat_bytes} CAT bytes on COM1")
    print("  ended with F10, exit code 0")
    for problem in problems:
        print("FAILED: " + problem)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kiertola", required=True)
    parser.add_argument("--data-tool", required=True)
    parser.add_argument("--days", type=int, default=30)
    parser.add_argument("--no-memory-check", action="store_true",
                        help="report the resident memory without judging it (a sanitizer's allocator keeps what is freed)")
    args = parser.parse_args()
    try:
        return soak(args)
    except (Failure, subprocess.CalledProcessError, subprocess.TimeoutExpired) as failure:
        print(f"FAILED: {failure}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
