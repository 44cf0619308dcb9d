#!/bin/sh
# The Debian package works on its own: unpacked with dpkg -x into a temporary
# root, its programs print their versions, make the demo's data and run the
# tracker headless to the tracking screen, while the source and build trees
# are out of reach (a mount namespace lays an empty tmpfs over each), so
# nothing installed can point back into them. With --lintian, lintian must
# report no error either.
#
#   check_package.sh PACKAGE.deb [--lintian] [--hide DIR]...
# Exits 77 (skipped) where no mount namespace can be made.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 PACKAGE.deb [--lintian] [--hide DIR]..." >&2; exit 2; }
deb=$(realpath "$1")
shift
lintian=no
hidden=""
while [ $# -gt 0 ]; do
  case "$1" in
    --lintian) lintian=yes ;;
    --hide) hidden="$hidden $(realpath "$2")"; shift ;;
    *) echo "$0: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
fail() { echo "FAILED: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for dir in $hidden; do
  case "$work/" in "$dir"/*) fail "the temporary directory $work lies in $dir, which is hidden" ;; esac
done

if [ "$lintian" = yes ]; then
  lintian --fail-on error --tag-display-limit 0 "$deb" > "$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian reports errors"; }
  cat "$work/lintian"
fi

dpkg-deb --field "$deb" Package Section Depends > "$work/fields"
grep -q '^Package: kiertola$' "$work/fields" || fail "the package is not named kiertola"
grep -q '^Section: hamradio$' "$work/fields" || fail "the package is not in section hamradio"
grep -q '^Depends: .*libhamlib' "$work/fields" || fail "the dependencies lack Hamlib's library: $(cat "$work/fields")"
dpkg -x "$deb" "$work/root"
for file in usr/bin/kiertola usr/bin/kiertola-data usr/share/man/man1/kiertola.1.gz \
            usr/share/man/man1/kiertola-data.1.gz usr/share/doc/kiertola/copyright \
            usr/share/doc/kiertola/README.md usr/share/kiertola/demo/asetus.toml; do
  [ -e "$work/root/$file" ] || fail "the package has no /$file"
done

# What runs inside the namespace is copied out of the source tree first: the
# shell reads its script as it goes, and the tree is about to disappear.
cat > "$work/script" <<'SCRIPT'
wait "Valinta ? "
type 1
wait "POISSA"
key F2
wait "vuorottelu seurannassa"
key e
wait "Valitaan satelliitti"
type 1
wait "QSO"
dump screen.txt
key F10
SCRIPT
cat > "$work/inside.sh" <<'INSIDE'
set -eu
work=$1
shift
# A folder inside another is covered first: once its parent is covered it is
# not there to be covered any more.
for dir in $(for d in "$@"; do printf '%s %s\n' "${#d}" "$d"; done | sort -rn | cut -d' ' -f2-); do
  mount -t tmpfs -o size=1m kiertola-hidden "$dir"
done
for dir in "$@"; do
  [ ! -e "$dir" ] || [ -z "$(ls -A "$dir")" ] || { echo "FAILED: $dir is still visible" >&2; exit 1; }
done
bin="$work/root/usr/bin"
"$bin/kiertola" --version > "$work/version"
"$bin/kiertola-data" --version >> "$work/version"
TZ=UTC "$bin/kiertola-data" demo "$work/demo" > "$work/demo.log"
cd "$work/demo"
TZ=UTC "$bin/kiertola" --frontend headless --dir "$work/demo" --clock 2026-11-12T20:01:00 \
  --script "$work/script" s > "$work/run.log" 2>&1
INSIDE

if ! unshare -m true 2>/dev/null; then
  if unshare -rm true 2>/dev/null; then namespace="unshare -rm"; else
    echo "SKIPPED: no mount namespace can be made here (unshare -m)"; exit 77
  fi
else
  namespace="unshare -m"
fi
# shellcheck disable=SC2086
$namespace sh "$work/inside.sh" "$work" $hidden || {
  cat "$work/demo.log" "$work/run.log" 2>/dev/null; fail "the unpacked programs did not run on their own"; }

grep -q '^kiertola [0-9]' "$work/version" || fail "kiertola --version printed: $(cat "$work/version")"
grep -q '^kiertola-data [0-9]' "$work/version" || fail "kiertola-data --version printed: $(cat "$work/version")"
for file in ASETUS.DTA RADAT.SAT SIJAINTI.DTA KARPISTE.DTA SO-50com.dta; do
  [ -s "$work/demo/$file" ] || fail "kiertola-data demo made no $file"
done
grep -q 'QSO' "$work/demo/screen.txt" || fail "the tracking screen did not come: $(cat "$work/demo/screen.txt")"
grep -q 'ISS' "$work/demo/screen.txt" || fail "the tracking screen does not follow the ISS"
echo "the package runs on its own: $(head -1 "$work/version")"
