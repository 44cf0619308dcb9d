#!/bin/sh
# The Debian package of this build (cpack, as `make package` makes it) checked
# by check_package.sh with this source tree and build tree out of reach.
#   package_test.sh SOURCE_DIR BUILD_DIR [--lintian]
set -eu
top=$(realpath "$1")
build=$(realpath "$2")
shift 2
command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "SKIPPED: dpkg-shlibdeps is missing (dpkg-dev)"; exit 77; }
lintian=""
if [ "${1:-}" = --lintian ] && command -v lintian >/dev/null 2>&1; then lintian=--lintian; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; echo "FAILED: cpack" >&2; exit 1; }
cp "$top/tests/package/check_package.sh" "$work/check_package.sh"
# shellcheck disable=SC2086
sh "$work/check_package.sh" "$work"/kiertola_*.deb $lintian --hide "$top" --hide "$build"
