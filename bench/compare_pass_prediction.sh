#!/bin/sh
# The next pass of every satellite of the demo element file, by the tracker's
# own search steps (bench/pass_prediction_bench) and by skyfield's find_events
# (SGP4) under Debian's python3, in the same run, from the same instant.
# Usage: bench/compare_pass_prediction.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
bench="$build/bench/pass_prediction_bench"
python=/usr/bin/python3
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }
[ -x "$python" ] || { echo "$python is missing (tools/install-deps.sh bench)" >&2; exit 1; }

cpp_json=$("$bench" --benchmark_min_time=0.5 --benchmark_format=json 2>/dev/null)
peer=$("$python" "$here/pass_prediction_skyfield.py" "$here/../demo/sources/amateur-2026-11.tle")

CPP_JSON="$cpp_json" PEER="$peer" "$python" - <<'PYTHON'
import json, os
units = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
ours = {b["name"]: b["real_time"] * units[b["time_unit"]] for b in json.loads(os.environ["CPP_JSON"])["benchmarks"]}
peer = dict(line.split(" ", 1) for line in os.environ["PEER"].splitlines())
skyfield = float(peer["skyfield_ms"])
steps = next(b for b in json.loads(os.environ["CPP_JSON"])["benchmarks"] if b["name"] == "nextPassesOfAllDemoSatellites")
print("next pass of each of the 10 demo satellites from 2026-11-12 10:00 UTC, Helsinki (JUGNU never rises:")
print("both search its whole window of 4 days)")
print(f"{'kiertola search steps (all 10)':44} {ours['nextPassesOfAllDemoSatellites']:9.3f} ms"
      f"  ({int(steps['trial_steps'])} trial steps, {steps['ns_per_step'] * 1e9:.0f} ns each)")
print(f"{'kiertola, the 9 that rise':44} {ours['nextPassesOfTheNineThatRise']:9.3f} ms")
print(f"{'skyfield find_events (SGP4), all 10':44} {skyfield:9.3f} ms")
print(f"skyfield / kiertola: {skyfield / ours['nextPassesOfAllDemoSatellites']:.0f} x")
PYTHON
