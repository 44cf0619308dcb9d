#!/bin/sh
# Starts the tracker in a fresh working directory, demo-run/, with the demo
# data made in it by `kiertola-data demo` (from the demo's sources, staged in
# the build tree as a package installs them).
#
#   demo/run-demo.sh [BUILD_DIR] [tracker options and parameters...]
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
top=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in
  /*) ;;
  *) build="$top/$build" ;;
esac
run="$top/demo-run"
rm -rf "$run"
mkdir -p "$run"
"$build/kiertola-data" demo "$run"
# The demo's sets have their element lines in RADAT.TLE, and they age from
# November 2026 on: SGP4/SDP4 computes them (an --orbit given after this one
# is the one taken).
exec "$build/kiertola" --dir "$run" --orbit sgp4 "$@"
