#!/bin/sh
# usage: check_install.sh CMAKE BUILD_DIR PREFIX DESKTOP_FILE_VALIDATE APPSTREAMCLI
# Installs BUILD_DIR into the empty folder PREFIX and checks what a desktop needs to
# show Rivuka in its menu with its icon, what a software centre reads (the AppStream
# metainfo), the manual page, the user guide that the help item opens and the
# catalogues of the interface's languages.
set -eu
cmake=$1 build=$2 prefix=$3 validate=$4 appstreamcli=$5

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

entry=$prefix/share/applications/rivuka.desktop
for f in "$prefix/bin/rivuka" "$entry" "$prefix/share/doc/rivuka/guide.html" \
         "$prefix/share/icons/hicolor/scalable/apps/rivuka.svg" \
         "$prefix/share/rivuka/translations/rivuka_en.qm"; do
    [ -f "$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/rivuka" ] || fail "bin/rivuka is not executable"

# Warnings count as failures too: some desktops skip entries that only warn here.
report=$("$validate" "$entry" 2>&1) || fail "desktop-file-validate: $report"
case $report in *error* | *warning*) fail "desktop-file-validate: $report" ;; esac

value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Exec)" = rivuka ] || fail "Exec is not the installed program: $(value Exec)"
[ "$(value Icon)" = rivuka ] || fail "Icon does not name the installed icon: $(value Icon)"
[ "$(value Type)" = Application ] || fail "Type is not Application"
value Categories | grep -q '^\(.*;\)\{0,1\}Utility;' || fail "not in the Utility category"
for key in 'Name' 'Name\[ja\]' 'Comment' 'Comment\[ja\]'; do
    [ -n "$(value "$key")" ] || fail "no $key"
done

grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/rivuka.svg" || fail "the icon is no SVG"

# The metainfo: valid without a warning (no network: its screenshot is not fetched),
# and launching the installed desktop entry.
metainfo=$prefix/share/metainfo/io.github.rivuka.Rivuka.metainfo.xml
[ -f "$metainfo" ] || fail "not installed: $metainfo"
report=$("$appstreamcli" validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
case $report in *W:* | *E:*) fail "appstreamcli validate: $report" ;; esac
grep -q '<launchable type="desktop-id">rivuka.desktop</launchable>' "$metainfo" \
    || fail "the metainfo does not launch rivuka.desktop"
grep -q '@' "$metainfo" && fail "a placeholder was left in the metainfo"

# The manual page: compressed, and naming every option of the program's help.
man=$prefix/share/man/man1/rivuka.1.gz
[ -f "$man" ] || fail "not installed: $man"
page=$(gzip -dc "$man") || fail "the manual page is no gzip file"
for option in $(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/rivuka" --help | grep -o -- '--[a-z-]*' | sort -u); do
    printf '%s\n' "$page" | sed 's/\\-/-/g' | grep -q -- "$option" || fail "the manual page does not name $option"
done
rm -rf "$prefix"
echo "install into a scratch prefix: ok"
