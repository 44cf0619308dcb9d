#!/bin/sh
# SGP4/SDP4 against the revision's verification set: Debian's python3-sgp4
# ships the cases (SGP4-VER.TLE) and the reference output (tcppver.out), and
# its SGP4, run as a black box, says where a case ends with an error and
# which. Skipped, with CTest's code 77, where they are missing.
# Usage: run_verification.sh PROBE [DIRECTORY]
set -u
probe=$1
directory=${2:-/usr/lib/python3/dist-packages/sgp4}
python=/usr/bin/python3
cases="$directory/SGP4-VER.TLE"
reference="$directory/tcppver.out"
for file in "$cases" "$reference" "$python"; do
  if [ ! -e "$file" ]; then
    echo "$file is missing (Debian: python3-sgp4); verification skipped"
    exit 77
  fi
done
endings=$(mktemp)
trap 'rm -f "$endings"' EXIT
"$python" "$(dirname "$0")/error_endings.py" "$cases" >"$endings"
code=$?
[ "$code" -eq 0 ] || exit "$code"
"$probe" "$cases" "$reference" "$endings"
