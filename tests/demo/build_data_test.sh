#!/bin/sh
# demo/build-data.sh makes every data file the tracker reads, in its size,
# with the clock offset of this machine, and each file dumps and builds back
# to the same bytes.
#   build_data_test.sh SOURCE_DIR BUILD_DIR
set -eu
top=$1
build=$2
if ! command -v gmt >/dev/null 2>&1; then
  echo "SKIPPED: gmt is not installed (tools/install-deps.sh test installs gmt and gmt-gshhg-low)"
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

"$top/demo/build-data.sh" "$build" "$out/data" > "$out/log" 2>&1 || { cat "$out/log"; fail "build-data.sh"; }
tool="$build/kiertola-data"

size_is() {
  [ -f "$out/data/$1" ] || fail "$1 is missing"
  size=$(wc -c < "$out/data/$1")
  [ "$size" -eq "$2" ] || fail "$1 has $size bytes, not $2"
}
size_is RADAT.SAT 3822      # 49 records of 78 bytes
size_is ASETUS.DTA 39
size_is SIJAINTI.DTA 204    # 6 x 34
size_is PARIVAL.DTA 780     # 26 x 30
size_is KANAVAT.DTA 861     # 21 x 41
size_is JAKSOT.DTA 5523     # 7 x 789
size_is ROTKALA.DTA 38
size_is ROTKALE.DTA 26
size_is LOCSATS.DTA 44      # 2 x 22
map=$(wc -c < "$out/data/KARPISTE.DTA")
[ "$map" -gt 4000 ] && [ $((map % 8)) -eq 0 ] || fail "KARPISTE.DTA has $map bytes"
for text in SO-50com.dta SO-50.LOC AO-7.LOC HEO-DEMO.LOC; do
  [ -s "$out/data/$text" ] || fail "$text is missing"
done

offset=$(date +%z)
hours=$(printf '%s' "$offset" | cut -c2-3 | sed 's/^0//')
case "$offset" in -*) [ "$hours" = "0" ] || hours="-$hours" ;; esac
"$tool" dump "$out/data/ASETUS.DTA" | grep -q "^clockOffsetHours = $hours " ||
  fail "the clock offset is not $hours h"

"$tool" dump "$out/data/RADAT.SAT" > "$out/radat.toml"
for name in ISS AO-7 SO-50 RS-44 CAS-9 HEO-DEMO; do
  grep -q "^satName = \"$name\" " "$out/radat.toml" || fail "RADAT.SAT has no $name"
done
"$tool" dump "$out/data/SIJAINTI.DTA" | grep -q '^name = "Sodankylä" ' || fail "SIJAINTI.DTA lacks Sodankylä"
# HEO-DEMO is in a highly elliptical orbit, so that the attitude is asked for.
grep -A8 '^satName = "HEO-DEMO" ' "$out/radat.toml" | grep -q '^eccentricity = 0.72 ' ||
  fail "HEO-DEMO is not the highly elliptical satellite"
"$tool" dump "$out/data/JAKSOT.DTA" > "$out/jaksot.toml"
grep -A2 '^satelliteName = "HEO-DEMO" ' "$out/jaksot.toml" | grep -q '^scheduleKind = "phase" ' ||
  fail "JAKSOT.DTA has no phase schedule for HEO-DEMO"
grep -A2 '^satelliteName = "AO-7" ' "$out/jaksot.toml" | grep -q '^scheduleKind = "time" ' ||
  fail "JAKSOT.DTA has no time schedule for AO-7"
"$tool" dump "$out/data/PARIVAL.DTA" | grep -q '^firstName = "HEO-DEMO" ' || fail "PARIVAL.DTA lacks pair 12"
# The pass tables are kiertola-data's, seen from Helsinki, computed by SGP4
# as the demo's tracker computes them (--orbit sgp4), with a page for each of
# the ten days from 12 November.
for table in SO-50 AO-7 HEO-DEMO; do
  head -n 1 "$out/data/$table.LOC" | grep -q "^ $table  Helsinki .* sgp4  kiertola-data" ||
    fail "$table.LOC is not kiertola-data's SGP4 table for Helsinki"
  for day in 12 13 14 15 16 17 18 19 20 21; do
    grep -q "^-* \*$day\.11\.2026" "$out/data/$table.LOC" || fail "$table.LOC has no page for $day November"
  done
  ! grep -q '^-* \*22\.11\.' "$out/data/$table.LOC" || fail "$table.LOC goes on past 21 November"
done

for file in "$out"/data/*.DTA "$out"/data/*.SAT "$out"/data/*.dta; do
  name=$(basename "$file")
  "$tool" dump "$file" -o "$out/again.toml" || fail "dump $name"
  "$tool" build "$out/again.toml" -o "$out/again.bin" > /dev/null || fail "build $name"
  cmp -s "$file" "$out/again.bin" || fail "$name does not come back the same"
done
echo "demo data built and checked"
