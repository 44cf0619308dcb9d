#!/bin/sh
# The README's picture of the tracking screen: the demo data, the ISS over
# Helsinki on 12 November 2026 at 20:02 UTC, drawn by the headless frontend.
#   demo/screenshot.sh [BUILD_DIR] [OUT.png]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=${2:-$top/docs/tracking-screen.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The clock below is UTC, so the demo's clock offset is built as 0.
TZ=UTC "$top/demo/build-data.sh" "$build" "$work/data" >/dev/null
cat > "$work/script" <<SCRIPT
wait "Valinta ? "
type 1
wait "POISSA"
key F2
wait "vuorottelu seurannassa"
key e
wait "Valitaan satelliitti"
type 1
wait "QSO"
sleep 20
png $out
SCRIPT
"$build/kiertola" --frontend headless --dir "$work/data" --clock 2026-11-12T20:01:00 --script "$work/script" s || [ $? -eq 124 ]
echo "wrote $out"
