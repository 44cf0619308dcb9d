#!/bin/sh
# Installs from Debian's packages whatever the build, the tests or the demo
# need and the machine lacks. Usage: tools/install-deps.sh build|test|demo|bench|package
set -eu

# libx11-dev, libasound2-dev (also pulled in by libsdl2-dev): the window waits
# on its X11 connection, and quiets the sound library's own messages.
# libhamlib-dev: the interface unit whose rotator and rig Hamlib drives.
build="cmake g++ make pkg-config python3 libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libsdl2-dev libx11-dev libasound2-dev libtomlplusplus-dev libhamlib-dev"
# xvfb, xauth: the window frontend on a virtual display, xdotool to press its
# keys; tmux: the terminal frontend in a terminal the tests can read (python3
# drives it); clang: the tests are also built by a second compiler, and with
# libclang-rt-14-dev (its sanitizer and libFuzzer runtimes) the fuzz targets;
# libhamlib-utils: rotctld and rigctld with their dummy devices, and rotctl
# and rigctl to read them back; python3-sgp4: the SGP4 verification set and
# its reference output.
# dpkg-dev, lintian: the Debian package is made (dpkg-shlibdeps finds its
# dependencies) and checked.
checks="clang libclang-rt-14-dev python3 python3-sgp4 python3-skyfield gmt gmt-gshhg-low xvfb xauth xdotool tmux libhamlib-utils dpkg-dev lintian"
package="$build dpkg-dev lintian gmt gmt-gshhg-low"
bench="nodejs npm python3 python3-skyfield xvfb xauth xdotool tmux gmt gmt-gshhg-low libhamlib-utils"

case "${1:-build}" in
  build) wanted="$build" ;;
  test)  wanted="$build $checks" ;;
  demo)  wanted="$build gmt gmt-gshhg-low python3" ;;
  bench) wanted="$build $bench" ;;
  package) wanted="$package" ;;
  *) echo "usage: $0 build|test|demo|bench|package" >&2; exit 2 ;;
esac

missing=""
for package in $wanted; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  case "$status" in
    *"ok installed"*) ;;
    *) missing="$missing $package" ;;
  esac
done
# Node.js may come from elsewhere than Debian; a working node and npm will do.
case "$missing" in
  *nodejs*|*npm*)
    if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
      missing=$(echo "$missing" | sed 's/ nodejs//; s/ npm//')
    fi ;;
esac
[ -z "$missing" ] && exit 0

echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
