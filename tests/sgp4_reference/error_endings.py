"""Where the revision's own SGP4 ends a case of its verification set with an
error: Debian's python3-sgp4, run as a black box on every case of
SGP4-VER.TLE at the times its verification program uses (time 0, then from
the start to the stop minutes of line 2 in its steps, the stop itself the
last). Prints "CASE MINUTES CODE" for each case that ends with an error (the
case counted from 0 in the file's order), nothing for the others.

Exit codes: 0, or 77 where python3-sgp4 is not installed.
"""

import sys

try:
    from sgp4.api import Satrec
except ImportError:
    print("python3-sgp4 is not installed; verification skipped")
    sys.exit(77)


def cases(path):
    with open(path, encoding="ascii") as text:
        lines = [line.rstrip("\n") for line in text if line[:2] in ("1 ", "2 ")]
    for i in range(0, len(lines) - 1, 2):
        yield lines[i], lines[i + 1]


def times(start, stop, step):
    yield 0.0
    t = start
    if abs(t) > 1e-8:
        t -= step
    while t < stop:
        t += step
        if t > stop:
            t = stop
        yield t


def main(path):
    for number, (line1, line2) in enumerate(cases(path)):
        satellite = Satrec.twoline2rv(line1, line2[:69])
        start, stop, step = (float(word) for word in line2[69:].split())
        for t in times(start, stop, step):
            error, _, _ = satellite.sgp4_tsince(t)
            if error:
                print(f"{number} {t!r} {error}")
                break
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
