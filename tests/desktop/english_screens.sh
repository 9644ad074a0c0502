#!/usr/bin/env bash
# The English interface on a real X server: the walk for Japanese characters and the
# check that every caption fits its control run again on Xvfb's fonts, and the main
# window (both looks), every menu, the viewer, the about box, the search window and
# the tray and key dialog are saved as pictures in PICTURES for a look.
#
# Usage: english_screens.sh TEST_ENGLISH_INTERFACE PICTURES
# Starts its own Xvfb (on a display number that it picks itself) and ends it.
set -euo pipefail

program=$1 pictures=$2
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/desktop_support.sh"

exec 3>"$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
await "no X server" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset XDG_SESSION_TYPE WAYLAND_DISPLAY

rm -rf "$pictures"
mkdir -p "$pictures"
RIVUKA_SCREENSHOT_DIR=$pictures "$program" \
    --gtest_filter='TEnglishInterface.NoJapaneseIsLeftInTheWindows:TEnglishInterface.CaptionsFitAndAcceleratorsAreUnique' \
    >"$work/rivuka.log" 2>&1 || fail "the English interface failed on Xvfb"
for name in main main-write menu-MM_File menu-MM_Edit menu-PopupMenu1 viewer about; do
    [ -s "$pictures/$name.png" ] || fail "no picture $name.png"
done
echo "pictures of the English interface: $pictures"
