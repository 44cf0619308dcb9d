#!/bin/sh
# Runs every benchmark and the side-by-side comparisons with their peers.
set -eu
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
for program in "$top/$build"/bench/*_bench; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" --benchmark_min_time=0.2
done
for compare in "$top"/bench/compare_*.sh; do
  [ -x "$compare" ] || continue
  echo "== $(basename "$compare")"
  "$compare" "$top/$build"
done
