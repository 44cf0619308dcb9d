"""TEME to the Earth-fixed frame against Skyfield.

The probe turns SGP4's TEME states into the Earth-fixed frame by the
Greenwich mean sidereal time of the IAU 1982 formula (polar motion left
out); Skyfield does the same in TEME_to_ITRF with zero polar motion, and
gives the angle itself in theta_GMST1982. Instants from 1980 to 2050, at
every time of day, for a low orbit, a geostationary one and a state far out;
the two must agree within ANGLE_LIMIT_RAD in the angle, POSITION_LIMIT_KM in
position and VELOCITY_LIMIT_KM_S in velocity (relative to the turning Earth).
An error of frame, sign or time scale (a day's sidereal drift, UT against
J2000 centuries) shows as kilometres.

Exit codes: 0 all within, 1 some outside, 77 skyfield is not installed.
"""

import math
import subprocess
import sys

try:
    import numpy
    from skyfield.sgp4lib import TEME_to_ITRF, theta_GMST1982
except ImportError:
    print("skyfield is not installed (Debian: python3-skyfield); comparison skipped")
    sys.exit(77)

ANGLE_LIMIT_RAD = 1e-10
POSITION_LIMIT_KM = 1e-5
VELOCITY_LIMIT_KM_S = 1e-8

# Julian dates (UT1): the verification set's epochs, the demo's, and far ones.
INSTANTS = [2444239.5, 2451544.5, 2451545.0, 2453905.31, 2453905.81, 2460000.25, 2461357.123456,
            2470000.999, 2469807.5]
STATES = [
    ((6778.137, 0.0, 0.0), (0.0, 5.9, 4.7)),                 # low, inclined
    ((-3952.1, 5011.7, 1234.5), (-6.1, -3.9, 2.8)),
    ((42164.0, 0.0, 0.0), (0.0, 3.0747, 0.0)),               # geostationary
    ((-24800.3, -61200.7, 14190.1), (1.65, -1.77, -0.58)),   # far out
]


def main():
    probe = sys.argv[1]
    cases = [(jd, r, v) for jd in INSTANTS for r, v in STATES]
    text = "".join("instant %r %r %r %r %r %r %r\n" % ((jd,) + r + v) for jd, r, v in cases)
    run = subprocess.run([probe], input=text, capture_output=True, text=True, check=True)
    answers = [line.split()[1:] for line in run.stdout.splitlines() if line.startswith("fixed ")]
    if len(answers) != len(cases):
        print("the probe answered %d of %d instants" % (len(answers), len(cases)))
        return 1
    worst = [0.0, 0.0, 0.0]
    failures = 0
    for (jd, r, v), answer in zip(cases, answers):
        ours = [float(x) for x in answer]
        theta, _ = theta_GMST1982(jd)
        # Skyfield's velocity is per day, its rate radians per day of UT1.
        rf, vf = TEME_to_ITRF(jd, numpy.array(r), numpy.array(v) * 86400.0, 0.0, 0.0, 0.0)
        vf = vf / 86400.0
        angle = abs(math.remainder(ours[0] - theta, 2 * math.pi))
        position = math.dist(ours[1:4], rf)
        velocity = math.dist(ours[4:7], vf)
        worst = [max(worst[0], angle), max(worst[1], position), max(worst[2], velocity)]
        if angle > ANGLE_LIMIT_RAD or position > POSITION_LIMIT_KM or velocity > VELOCITY_LIMIT_KM_S:
            failures += 1
            print("outside at JD %r, r %r: angle %.3g rad, position %.3g km, velocity %.3g km/s"
                  % (jd, r, angle, position, velocity))
    print("%d instants and states; worst: angle %.3g rad, position %.3g km, velocity %.3g km/s"
          % (len(cases), worst[0], worst[1], worst[2]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
