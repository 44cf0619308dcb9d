#!/bin/sh
# Debian's python3 (the one python3-skyfield installs into); skipped, with
# CTest's code 77, where it is missing.
python=/usr/bin/python3
if [ ! -x "$python" ]; then
  echo "$python is missing (Debian: python3, python3-skyfield); comparison skipped"
  exit 77
fi
exec "$python" "$(dirname "$0")/compare_tables_with_skyfield.py" "$@"
