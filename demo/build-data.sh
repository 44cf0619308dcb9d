#!/bin/sh
# Builds the demo data directory from the readable sources in demo/sources
# with kiertola-data: every record file, the element file from the element
# sets (the real ones and the demo's highly elliptical HEO-DEMO), the map
# from GMT's coastlines, the CAT file and the pass tables.
#
#   demo/build-data.sh BUILD_DIR OUT_DIR
#
# The configuration's clock offset is set from this machine's present UTC
# offset (date +%z) in whole hours, because the tracker reads the PC's local
# clock and subtracts the offset to get UTC.
set -eu

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
fi
build=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
sources="$here/sources"
tool="$build/kiertola-data"
if [ ! -x "$tool" ]; then
  echo "$0: $tool is missing; build it first (cmake --build $build)" >&2
  exit 1
fi
if ! command -v gmt >/dev/null 2>&1; then
  echo "$0: the map needs gmt and gmt-gshhg-low: tools/install-deps.sh demo" >&2
  exit 1
fi
mkdir -p "$out"

# +0200 gives 2, -0330 gives -3: the file holds whole hours only.
offset=$(date +%z)
sign=$(printf '%s' "$offset" | cut -c1)
hours=$(printf '%s' "$offset" | cut -c2-3 | sed 's/^0//')
minutes=$(printf '%s' "$offset" | cut -c4-5)
if [ "$sign" = "-" ] && [ "$hours" != "0" ]; then hours="-$hours"; fi
if [ "$minutes" != "00" ]; then
  echo "$0: warning: the UTC offset $offset is not whole hours; the clock offset is $hours h" >&2
fi
echo "clock offset: $hours h (UTC offset of this machine: $offset)"

"$tool" build "$sources/asetus.toml" --set "clockOffsetHours=$hours" -o "$out"
for source in sijainti kanavat parival jaksot rotkala rotkale locsats so-50com; do
  "$tool" build "$sources/$source.toml" -o "$out"
done
# The real element sets and the demo's own satellite in a highly elliptical
# orbit, in one element file.
sets=$(mktemp)
trap 'rm -f "$sets"' EXIT
cat "$sources/amateur-2026-11.tle" "$sources/heo-demo.tle" > "$sets"
"$tool" tle "$sets" \
  --name "ISS (ZARYA)=ISS" --name "RS-44 & BREEZE-KM R/B=RS-44" -o "$out"
"$tool" map -o "$out"
# The pass tables for F9, seen from Helsinki (station 1), for the ten days
# from the first whole day of the sets (their epochs are of 11 November):
# a line a minute, and for HEO-DEMO, which is up most of the day, every five.
"$tool" passes --dir "$out" --from 2026-11-12 --days 10 SO-50 AO-7
"$tool" passes --dir "$out" --from 2026-11-12 --days 10 --step 5 HEO-DEMO
echo "demo data in $out"
