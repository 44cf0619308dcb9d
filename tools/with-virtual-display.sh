#!/bin/sh
# Runs a command on a virtual X display of its own (Xvfb), which picks a free
# display number itself, so that runs side by side never share or steal one.
# Exits 77 (skipped, for CTest) where no virtual display can run.
# Usage: tools/with-virtual-display.sh COMMAND [ARGUMENTS...]
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb is not installed (tools/install-deps.sh test installs it)"
  exit 77
fi
work=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
tries=0
while [ ! -s "$work/display" ] && kill -0 "$server" 2>/dev/null && [ $tries -lt 100 ]; do
  sleep 0.1
  tries=$((tries + 1))
done
if [ ! -s "$work/display" ]; then
  echo "SKIPPED: Xvfb cannot start here:"
  cat "$work/xvfb.log"
  kill "$server" 2>/dev/null
  rm -rf "$work"
  exit 77
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work"
exit $status
