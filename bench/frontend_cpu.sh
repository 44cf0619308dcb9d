#!/bin/sh
# What real-time tracking costs in the window and in the terminal: the real
# program on the demo data, answered as the README's walk-through does
# (Helsinki, real time, no antenna control, the ISS), first in a window on a
# virtual display (Xvfb, keys by xdotool), then in the terminal frontend inside
# tmux. Once the first pass search is over, the process's CPU time (user and
# system, every thread) is read from /proc over SECONDS of tracking and given
# as per cent of one core; the display server's (Xvfb, tmux) beside it.
# Target: at most 0.5 % of a core for the program in both.
#
#   bench/frontend_cpu.sh [BUILD_DIR] [SECONDS] [sdl|tty|both]
set -eu
build=${1:-build}
seconds=${2:-30}
which=${3:-both}
top=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in
  /*) ;;
  *) build="$top/$build" ;;
esac
program="$build/kiertola"
ticks=$(getconf CLK_TCK)

# ---------------------------------------------------------------- /proc

# User and system time of a process, all its threads, in clock ticks.
cpu_ticks() {
  # The command name (field 2) may hold blanks: count from the closing parenthesis.
  sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

now() { awk '{print $1}' /proc/uptime; }

# Per cent of one core a process used over the given ticks and seconds.
percent() {
  awk -v t="$1" -v s="$2" -v hz="$ticks" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

# Waits until the program has used less than a tenth of a core for two
# seconds running (the first pass search is over); at most 120 s.
wait_until_quiet() {
  quiet=0
  tries=0
  while [ $quiet -lt 2 ] && [ $tries -lt 120 ]; do
    before=$(cpu_ticks "$1")
    sleep 1
    after=$(cpu_ticks "$1")
    if [ $((after - before)) -lt $((ticks / 10)) ]; then quiet=$((quiet + 1)); else quiet=0; fi
    tries=$((tries + 1))
  done
}

# Prints the program's and the display server's share of a core over $seconds.
measure() {
  label=$1
  pid=$2
  server=$3
  wait_until_quiet "$pid"
  program_before=$(cpu_ticks "$pid")
  server_before=$(cpu_ticks "$server")
  start=$(now)
  sleep "$seconds"
  program_after=$(cpu_ticks "$pid")
  server_after=$(cpu_ticks "$server")
  wall=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
  echo "$label: kiertola $(percent $((program_after - program_before)) "$wall") % of a core," \
       "$4 $(percent $((server_after - server_before)) "$wall") % (over $wall s of tracking)"
}

# ---------------------------------------------------------------- the demo data

work=$(mktemp -d)
data=${KIERTOLA_BENCH_DATA:-$work/data}
cleanup() {
  [ -n "${tmux_socket:-}" ] && tmux -S "$tmux_socket" kill-server 2>/dev/null
  [ -n "${window_pid:-}" ] && kill "$window_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
[ -d "$data" ] || "$top/demo/build-data.sh" "$build" "$data" >/dev/null

# ---------------------------------------------------------------- the window

# Runs on the virtual display (DISPLAY set): a key or a typed text to the
# window, with time for the program to get to its next question.
window_key() {
  xdotool key --clearmodifiers "$1"
  sleep "${2:-1}"
}

measure_window() {
  (cd "$work" && exec "$program" --frontend sdl --dir "$data") 2>"$work/window.log" &
  window_pid=$!
  window=$(xdotool search --sync --name '^Kiertola$' | head -n 1)
  xdotool windowfocus --sync "$window"
  sleep 4                        # the configuration's pause, then the station list
  window_key 1 0.3; window_key Return 1
  window_key k 2                 # "Jatkan k/e ?": the settings and the start dialogue
  window_key e 1                 # "Ohjelman testaus k/e ?": real time
  window_key space 2             # the tuning notes
  window_key F2 3                # no antenna control; the satellite list
  window_key e 1                 # one satellite
  window_key 1 0.3; window_key Return 1
  measure "window (Xvfb)" "$window_pid" "$(display_server_pid)" "Xvfb"
  kill "$window_pid"
  wait "$window_pid" 2>/dev/null || true
  window_pid=
}

# The virtual display's server: tools/with-virtual-display.sh, which runs
# this part, started it.
display_server_pid() {
  pgrep -P "$PPID" -x Xvfb | head -n 1
}

# ---------------------------------------------------------------- the terminal

tmux_screen() { tmux -S "$tmux_socket" capture-pane -p; }

# Waits (at most 60 s) until the terminal shows the text.
tmux_wait() {
  tries=0
  until tmux_screen | grep -q -- "$1"; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ]; then
      echo "frontend_cpu: the terminal never showed \"$1\":" >&2
      tmux_screen >&2
      return 1
    fi
    sleep 0.1
  done
}

measure_terminal() {
  tmux_socket="$work/tmux.socket"
  tmux -S "$tmux_socket" -f /dev/null new-session -d -x 80 -y 30 \
    "cd '$work' && '$program' --frontend tty --dir '$data' 2>'$work/terminal.log'; sleep 600"
  tmux_wait "Valinta ?"
  tmux -S "$tmux_socket" send-keys 1 Enter
  tmux_wait "Jatkan k/e ?"
  tmux -S "$tmux_socket" send-keys k
  tmux_wait "Ohjelman testaus k/e ?"
  tmux -S "$tmux_socket" send-keys e
  tmux_wait "PC-ohjaus"
  tmux -S "$tmux_socket" send-keys Space
  tmux_wait "POISSA"
  tmux -S "$tmux_socket" send-keys F2
  tmux_wait "vuorottelu seurannassa"
  tmux -S "$tmux_socket" send-keys e
  tmux_wait "Valitaan satelliitti"
  tmux -S "$tmux_socket" send-keys 1 Enter
  tmux_wait "KIERTOLA VIRTA"
  pid=$(pgrep -f -n -- "^$program --frontend tty --dir $data")
  server=$(pgrep -f -n -- "tmux -S $tmux_socket")
  measure "terminal (tmux)" "$pid" "$server" "tmux"
  tmux_screen | grep -q "F10=EXIT" || { echo "frontend_cpu: the terminal left the tracking screen:" >&2; tmux_screen >&2; }
  tmux -S "$tmux_socket" kill-server
  tmux_socket=
}

case "$which" in
  window-inside) measure_window; exit 0 ;;
esac
if [ "$which" = both ] || [ "$which" = sdl ]; then
  if command -v xdotool >/dev/null 2>&1; then
    KIERTOLA_BENCH_DATA=$data "$top/tools/with-virtual-display.sh" "$0" "$build" "$seconds" window-inside ||
      echo "window: not measured (no virtual display)"
  else
    echo "window: not measured (xdotool is missing: tools/install-deps.sh bench)"
  fi
fi
if [ "$which" = both ] || [ "$which" = tty ]; then
  if command -v tmux >/dev/null 2>&1; then measure_terminal; else echo "terminal: not measured (tmux is missing)"; fi
fi
