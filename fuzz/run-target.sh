#!/bin/sh
# Runs one libFuzzer target for a time and says what it did:
#
#   fuzz/run-target.sh FUZZER SECONDS WORK_DIR INPUT_DIR...
#
# New inputs go to WORK_DIR/corpus (kept for the next run), findings to
# WORK_DIR/findings; the input directories (the seeds and the inputs kept
# from findings) are read, never written. The last line of the output is the
# summary: "<target> <seconds> s, <runs> runs, <findings> findings".
# The exit code is the fuzzer's: 0 when it found nothing.
set -u
if [ $# -lt 3 ]; then
  echo "usage: $0 FUZZER SECONDS WORK_DIR INPUT_DIR..." >&2
  exit 2
fi
fuzzer=$1
seconds=$2
work=$3
shift 3
name=$(basename "$fuzzer" | sed 's/^fuzz_//')
# The targets write every input into a data directory under TMPDIR: in
# memory, a file costs a tenth of what it costs on a disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=/dev/shm
  export TMPDIR
fi
mkdir -p "$work/corpus" "$work/findings"
log="$work/fuzz.log"
started="$work/.started"
: > "$started"
# Inputs up to 64 KiB (the largest seed is some 10 KiB); 10 s is a hang.
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" "$@" > "$log" 2>&1
status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
findings=$(find "$work/findings" -type f -newer "$started" \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
if [ "$status" -ne 0 ]; then
  grep -E -A40 'ERROR|==[0-9]+==|expected|runtime error|deadly signal' "$log" | head -n 80
fi
echo "$name ${seconds} s, ${runs:-0} runs, $findings findings"
exit "$status"
