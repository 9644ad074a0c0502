#!/bin/sh
# usage: check_package.sh CPACK BUILD_DIR SCRATCH LINTIAN LICENSE
# Builds the .deb of BUILD_DIR into the folder SCRATCH, checks that it holds what a
# desktop and man(1) look for and that its copyright file and metainfo give the
# licence of the file LICENSE, and runs lintian on it: an error or a warning fails.
set -eu
cpack=$1 build=$2 scratch=$3 lintian=$4 license=$5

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

# One licence everywhere: LICENSE is the MIT licence; the copyright file holds its
# notice and its text (as Debian's copyright format folds it, under the name Expat)
# and the metainfo names it in SPDX.
mkdir "$scratch/unpacked"
dpkg-deb -x "$deb" "$scratch/unpacked"
copyright=$scratch/unpacked/usr/share/doc/rivuka/copyright
[ "$(head -n 1 "$license")" = "MIT License" ] || fail "LICENSE is not the MIT licence"
holder=$(sed -n 's/^Copyright (c) //p' "$license")
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name $holder"
sed -n '/^Permission is hereby granted/,$p' "$license" >"$scratch/license-text"
sed -n '/^License: Expat$/,/^$/{ /^ /{ s/^ //; s/^\.$//; p; }; }' "$copyright" | sed -n '/^Permission/,$p' >"$scratch/copyright-text"
cmp -s "$scratch/license-text" "$scratch/copyright-text" \
    || fail "the licence text in the copyright file is not that of LICENSE: $(diff "$scratch/license-text" "$scratch/copyright-text")"
grep -q '<project_license>MIT</project_license>' "$scratch/unpacked/usr/share/metainfo/io.github.rivuka.Rivuka.metainfo.xml" \
    || fail "the metainfo does not name the MIT licence"

# lintian says it would rather not run as root; that line is no finding.
report=$("$lintian" "$deb" 2>&1 | grep -v '^running with root privileges') || true
printf '%s\n' "$report"
printf '%s\n' "$report" | grep -q '^[EW]: ' && fail "lintian found errors or warnings"
rm -rf "$scratch"
echo "Debian package: ok"
