#!/bin/sh
# Runs a program on a virtual X display; exits 77 (skipped) where none can run.
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v Xvfb >/dev/null 2>&1 || ! command -v xauth >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run, Xvfb or xauth is not installed (tools/install-deps.sh test installs them)"
  exit 77
fi
if ! xvfb-run -a -s "-screen 0 1600x1200x24" true >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb cannot start here"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1600x1200x24" "$@"
