#!/usr/bin/env bash
# The commands for the running program on a real X server with openbox:
# `rivuka --toggle` twice hides and shows the window, --show brings it forward
# and focuses it, a window behind another comes forward on --toggle, --hide with
# no Rivuka running ends at once, --toggle with none running starts it, and
# --hidden starts without a window. The commands run with DISPLAY unset: when a
# Rivuka runs they answer without a display connection.
#
# Usage: summon_commands.sh RIVUKA
# Starts its own Xvfb (on a display number that it picks itself) and openbox,
# and ends them and every program it started.
set -euo pipefail

rivuka=$1
work=$(mktemp -d)
xvfb_pid= wm_pid= app_pid= other_pid=
cleanup() {
    for pid in $other_pid $app_pid $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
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
export RIVUKA_DATA_DIR="$work/data"
# The command socket lives in the runtime folder: one of the test's own.
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$RIVUKA_DATA_DIR" "$work/other" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset XDG_SESSION_TYPE WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
await "no window manager" sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"

# A command as a desktop's key binding runs it; without a display it could not
# open a window, so a command that returns 0 made no display connection.
command_without_display() {
    local started=$SECONDS code=0
    env -u DISPLAY timeout 20 "$rivuka" "$@" >>"$work/rivuka.log" 2>&1 || code=$?
    [ "$code" -eq 0 ] || fail "rivuka $* without a display ended with $code"
    [ $((SECONDS - started)) -lt 5 ] || fail "rivuka $* took $((SECONDS - started)) s"
}

shown() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
hidden() { ! shown "$1"; }
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
shown_and_active() { shown "$1" && active "$1"; }
window_of() { xdotool search --onlyvisible --pid "$1" | head -n1; }

# --hide with nothing running: nothing to hide, exit 0, nothing started.
command_without_display --hide
[ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || fail "--hide with no Rivuka running left $(ls "$XDG_RUNTIME_DIR")"
echo "ok: --hide with no Rivuka running ends at once"

# --toggle with nothing running starts the program, shown and in front.
"$rivuka" --toggle >>"$work/rivuka.log" 2>&1 &
app_pid=$!
await "--toggle with no Rivuka running showed no window" window_of "$app_pid"
window=$(window_of "$app_pid")
await "the started window is not active" shown_and_active "$window"
echo "ok: --toggle with no Rivuka running starts it"

command_without_display --toggle
await "--toggle did not hide the window in front" hidden "$window"
command_without_display --toggle
await "the second --toggle did not show and focus the window" shown_and_active "$window"
echo "ok: --toggle twice hides and shows the window"

# Another window in front: --toggle brings ours forward instead of hiding it.
RIVUKA_DATA_DIR="$work/other" "$rivuka" >>"$work/rivuka.log" 2>&1 &
other_pid=$!
await "no second window" window_of "$other_pid"
other=$(window_of "$other_pid")
await "the other window did not come in front" active "$other"
# A window that lost the activation a moment ago still counts as in front (a
# click on a tray icon may take it first): the user comes back to Rivuka later.
sleep 1
command_without_display --toggle
await "--toggle did not bring the covered window forward" shown_and_active "$window"
echo "ok: --toggle brings a window behind another forward"

command_without_display --hide
await "--hide did not hide the window" hidden "$window"
command_without_display --show
await "--show did not show and focus the window" shown_and_active "$window"
command_without_display --show
sleep 0.5
shown_and_active "$window" || fail "--show on the window in front hid it or took its focus"
echo "ok: --hide hides, --show shows and focuses"

kill -TERM "$app_pid"
wait "$app_pid" || fail "rivuka ended with $?"
app_pid=
[ -s "$RIVUKA_DATA_DIR/Rivuka.ini" ] || fail "no settings file written at the end"

# --hidden: running, no window, until a command shows it.
"$rivuka" --hidden >>"$work/rivuka.log" 2>&1 &
app_pid=$!
await "--hidden does not answer commands" sh -c 'test -S "$(ls -d "$XDG_RUNTIME_DIR"/Rivuka-* | head -n1)"'
sleep 1
[ -z "$(window_of "$app_pid")" ] || fail "--hidden showed a window"
command_without_display --toggle
await "--toggle did not show the window of a hidden start" window_of "$app_pid"
window=$(window_of "$app_pid")
await "the window of a hidden start is not active" shown_and_active "$window"
echo "ok: --hidden starts without a window; --toggle shows it"
