#!/bin/sh
# Debian's python3 (the one python3-skyfield installs into); skipped, with
# CTest's code 77, where it is missing. --script NAME first runs another
# comparison beside this file than compare_passes_with_skyfield.py.
python=/usr/bin/python3
if [ ! -x "$python" ]; then
  echo "$python is missing (Debian: python3, python3-skyfield); comparison skipped"
  exit 77
fi
script=compare_passes_with_skyfield.py
if [ "${1:-}" = "--script" ]; then
  script=$2
  shift 2
fi
exec "$python" "$(dirname "$0")/$script" "$@"
