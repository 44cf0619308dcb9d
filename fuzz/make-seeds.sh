#!/bin/sh
# Makes the seed corpora in fuzz/corpus from the demo data: the record files
# demo/build-data.sh builds, parts of the demo's pass tables, and the text
# sources themselves. The seeds are kept in the tree; run this again when the
# demo data or a file's form changes.
#
#   fuzz/make-seeds.sh BUILD_DIR
set -eu
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$1
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
sources="$top/demo/sources"
corpus="$here/corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$top/demo/build-data.sh" "$build" "$work/demo" > /dev/null
# The clock offset of the machine that made the seeds does not matter; 2 h
# is Finland's winter time.
"$build/kiertola-data" build "$sources/asetus.toml" --set clockOffsetHours=2 -o "$work/demo" > /dev/null
demo="$work/demo"

seed() {  # seed TARGET NAME: standard input into the target's corpus
  mkdir -p "$corpus/$1"
  cat > "$corpus/$1/$2"
}
# A byte of the given value (0..255) on standard output.
byte() { printf "\\$(printf '%03o' "$1")"; }

rm -rf "$corpus"
head -c 78 "$demo/RADAT.SAT" | seed real6 element-record
seed real6 config-record < "$demo/ASETUS.DTA"
seed real6 calibration-record < "$demo/ROTKALA.DTA"
seed element_file RADAT.SAT < "$demo/RADAT.SAT"
seed config ASETUS.DTA < "$demo/ASETUS.DTA"
seed station SIJAINTI.DTA < "$demo/SIJAINTI.DTA"
seed map_file KARPISTE.DTA < "$demo/KARPISTE.DTA"
seed mode_schedule JAKSOT.DTA < "$demo/JAKSOT.DTA"
seed pair_file PARIVAL.DTA < "$demo/PARIVAL.DTA"
seed locsats LOCSATS.DTA < "$demo/LOCSATS.DTA"
seed frequency_list KANAVAT.DTA < "$demo/KANAVAT.DTA"
seed cat_file SO-50com.dta < "$demo/SO-50com.dta"
# The same as written on Linux, and cut off in the middle of a line.
tr -d '\r' < "$demo/SO-50com.dta" | seed cat_file SO-50com-lf.dta
head -c 100 "$demo/SO-50com.dta" | seed cat_file SO-50com-cut.dta
{ byte "$(wc -c < "$demo/ROTKALA.DTA")"; cat "$demo/ROTKALA.DTA" "$demo/ROTKALE.DTA"; } | seed calibration ROTKAL
# The headers and the lines of 20 November on, as many as two pages.
for table in SO-50 AO-7 HEO-DEMO; do
  { head -n 2 "$demo/$table.LOC"; sed -n '/\*20\.11\./,$p' "$demo/$table.LOC" | head -n 50; } | seed loc_table "$table.LOC"
done
seed tle_import amateur-2026-11.tle < "$sources/amateur-2026-11.tle"
seed tle_import heo-demo.tle < "$sources/heo-demo.tle"
seed sgp4 amateur-2026-11.tle < "$sources/amateur-2026-11.tle"
seed sgp4 heo-demo.tle < "$sources/heo-demo.tle"
# A geostationary set, in the synchronous resonance.
printf '%s\n' "GEO-DEMO" \
  "1 99902U 26999B   26315.50000000 -.00000150  00000+0  00000+0 0  9991" \
  "2 99902   0.0500  80.0000 0002000 270.0000  90.0000  1.00270000   105" | seed sgp4 geostationary.tle
seed element_lines RADAT.TLE < "$demo/RADAT.TLE"
# The same with the second entry's line 1 damaged (its checksum), and cut
# off in the middle of an entry.
sed '5s/.$/0/' "$demo/RADAT.TLE" | seed element_lines RADAT-damaged.TLE
head -n 8 "$demo/RADAT.TLE" | seed element_lines RADAT-cut.TLE
for source in "$sources"/*.toml; do seed toml_build "$(basename "$source")" < "$source"; done
# The record dump's first byte chooses the layout, in the order of
# data::allLayouts().
index=0
for file in RADAT.SAT ASETUS.DTA SIJAINTI.DTA PARIVAL.DTA KANAVAT.DTA JAKSOT.DTA KARPISTE.DTA ROTKALA.DTA ROTKALE.DTA LOCSATS.DTA; do
  { byte "$index"; cat "$demo/$file"; } | seed record_dump "$file"
  index=$((index + 1))
done
echo "seeds in $corpus:"
du -sh "$corpus"/* | sed "s|$corpus/||"
