#!/bin/sh
# A fuzzing campaign: every target of a fuzz build for a time, some at once,
# and a table of what each did.
#
#   fuzz/run.sh FUZZ_BUILD_DIR SECONDS PARALLEL [TARGET...]
#
# Each target keeps its corpus and its findings under
# FUZZ_BUILD_DIR/fuzz/runs/TARGET (so a campaign goes on from the last one);
# the seeds and the inputs kept from findings in fuzz/ are read only.
set -eu
if [ $# -lt 3 ]; then
  echo "usage: $0 FUZZ_BUILD_DIR SECONDS PARALLEL [TARGET...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
parallel=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
if [ $# -eq 0 ]; then
  set -- $(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
fi
runs="$build/fuzz/runs"
mkdir -p "$runs"

for name in "$@"; do
  inputs="$here/corpus/$name"
  [ -d "$here/regressions/$name" ] && inputs="$inputs $here/regressions/$name"
  echo "$build/fuzz/fuzz_$name $seconds $runs/$name $inputs"
done | xargs -P "$parallel" -L 1 sh -c '"$0"/run-target.sh "$@" > "$3.summary" 2>&1 || true' "$here"

printf '%-14s %8s %12s %9s\n' target seconds runs findings
status=0
for name in "$@"; do
  summary=$(tail -n 1 "$runs/$name.summary")
  # "<target> <seconds> s, <runs> runs, <findings> findings"
  echo "$summary" | awk '{ printf "%-14s %8s %12s %9s\n", $1, $2, $4, $6 }'
  case "$summary" in *", 0 findings") ;; *) status=1; echo "  see $runs/$name.summary and $runs/$name/findings" ;; esac
done
exit $status
