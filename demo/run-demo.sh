#!/bin/sh
# Starts the tracker in a fresh working directory made from the demo data.
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
top=$(cd "$(dirname "$0")/.." && pwd)
run="$top/demo-run"
rm -rf "$run"
mkdir -p "$run"
if [ -d "$top/demo/data" ]; then cp -R "$top/demo/data/." "$run/"; fi
exec "$top/$build/kiertola" --dir "$run" "$@"
