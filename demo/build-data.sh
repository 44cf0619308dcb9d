#!/bin/sh
# Builds the demo data directory with `kiertola-data demo`, from the demo's
# sources staged in the build tree (as a package installs them).
#
#   demo/build-data.sh BUILD_DIR OUT_DIR
set -eu

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
fi
tool="$1/kiertola-data"
if [ ! -x "$tool" ]; then
  echo "$0: $tool is missing; build it first (cmake --build $1)" >&2
  exit 1
fi
exec "$tool" demo "$2"
