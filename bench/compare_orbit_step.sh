#!/bin/sh
# One tracking step (orbit and look angles) of the tracker's own model and of
# its SGP4/SDP4 against the same work through SGP4 in satellite.js under
# Node.js, on this machine in the same run. Installs satellite.js into bench/node_modules when missing.
# Usage: bench/compare_orbit_step.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
bench="$build/bench/orbit_step_bench"
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }
command -v node >/dev/null 2>&1 || { echo "node is missing (tools/install-deps.sh bench)" >&2; exit 1; }

if [ ! -f "$here/node_modules/satellite.js/package.json" ]; then
  echo "installing satellite.js into $here/node_modules"
  (cd "$here" && npm install --no-save --no-audit --no-fund --no-package-lock satellite.js@7.2.0 >/dev/null)
fi

cpp_json=$("$bench" --benchmark_filter='orbitStep|sgp4Step' --benchmark_min_time=0.5 --benchmark_format=json 2>/dev/null)
js_lines=$(cd "$here" && node orbit_step_satellitejs.mjs)

CPP_JSON="$cpp_json" JS_LINES="$js_lines" node --input-type=module -e '
const cpp = JSON.parse(process.env.CPP_JSON).benchmarks;
const ns = (b) => b.time_unit === "ns" ? b.real_time : b.time_unit === "us" ? b.real_time * 1e3 : b.real_time * 1e6;
const ours = Object.fromEntries(cpp.map((b) => [b.name, ns(b)]));
const peer = Object.fromEntries(process.env.JS_LINES.trim().split("\n").map((l) => l.split(" ")).map(([k, v]) => [k, Number(v)]));
const row = (name, value) => console.log(`${name.padEnd(40)} ${value.toFixed(1).padStart(9)} ns/step`);
console.log("one tracking step: propagation and look angles, 1 s apart");
row("kiertola orbitStepIss", ours.orbitStepIss);
row("kiertola orbitStepMolniya (e = 0.7)", ours.orbitStepMolniya);
row("kiertola sgp4StepIss (SGP4)", ours.sgp4StepIss);
row("kiertola sgp4StepMolniya (SDP4, resonant)", ours.sgp4StepMolniya);
row("satellite.js propagate(Date)", peer.satellitejs_propagate_date);
row("satellite.js sgp4(minutes)", peer.satellitejs_sgp4_minutes);
const ratio = (a, b) => (a / b).toFixed(1);
console.log(`satellite.js / kiertola (ISS): ${ratio(peer.satellitejs_propagate_date, ours.orbitStepIss)} x with propagate(Date), ${ratio(peer.satellitejs_sgp4_minutes, ours.orbitStepIss)} x with sgp4(minutes)`);
console.log(`satellite.js / kiertola SGP4 (ISS): ${ratio(peer.satellitejs_propagate_date, ours.sgp4StepIss)} x with propagate(Date), ${ratio(peer.satellitejs_sgp4_minutes, ours.sgp4StepIss)} x with sgp4(minutes)`);
'
