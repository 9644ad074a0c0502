#!/bin/sh
# usage: check_package.sh CPACK BUILD_DIR SCRATCH LINTIAN
# Builds the .deb of BUILD_DIR into the folder SCRATCH, checks that it holds what a
# desktop and man(1) look for, and runs lintian on it: an error or a warning fails.
set -eu
cpack=$1 build=$2 scratch=$3 lintian=$4

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$build" && "$cpack" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$scratch"/rivuka_*.deb)

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/rivuka ./usr/share/man/man1/rivuka.1.gz \
         ./usr/share/metainfo/io.github.rivuka.Rivuka.metainfo.xml \
         ./usr/share/applications/rivuka.desktop ./usr/share/doc/rivuka/copyright \
         ./usr/share/doc/rivuka/changelog.gz; do
    printf '%s\n' "$contents" | grep -q " $f\$" || fail "not in the package: $f"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for p in qt6-wayland gnome-calculator x-terminal-emulator; do
    printf '%s\n' "$recommends" | grep -q "$p" || fail "the package does not recommend $p: $recommends"
done

# lintian says it would rather not run as root; that line is no finding.
report=$("$lintian" "$deb" 2>&1 | grep -v '^running with root privileges') || true
printf '%s\n' "$report"
printf '%s\n' "$report" | grep -q '^[EW]: ' && fail "lintian found errors or warnings"
rm -rf "$scratch"
echo "Debian package: ok"
