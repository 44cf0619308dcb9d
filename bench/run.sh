#!/bin/sh
# Runs every benchmark and the side-by-side comparisons with their peers.
set -eu
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
# The window frontend's benchmarks need a display: without one, a virtual
# one (Xvfb) when it is installed, and no sound device.
run_with_display() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
    SDL_AUDIODRIVER=dummy "$top/tools/with-virtual-display.sh" "$@"
  else
    "$@"
  fi
}
for program in "$top/$build"/bench/*_bench; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  run_with_display "$program" --benchmark_min_time=0.2
done
echo "== frontend_cpu.sh"
"$top/bench/frontend_cpu.sh" "$build"
for compare in "$top"/bench/compare_*.sh; do
  [ -x "$compare" ] || continue
  echo "== $(basename "$compare")"
  "$compare" "$top/$build"
done
