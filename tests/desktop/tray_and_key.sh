#!/usr/bin/env bash
# The tray icon and the global key on a real X server with openbox and a real
# XEmbed tray (trayer): the icon appears in the tray, a click on it hides and
# shows the window, the close box hides it after saving the memo (the settings
# file is not written then), the global key toggles the window, a key that
# another program holds is refused with a message, and 終了 in the icon's menu
# ends the program and saves.
#
# Usage: tray_and_key.sh RIVUKA
# Starts its own Xvfb (on a display number that it picks itself), openbox and
# trayer, and ends them and every program it started.
set -euo pipefail

rivuka=$1
work=$(mktemp -d)
xvfb_pid= wm_pid= tray_pid= app_pid= other_pid=
cleanup() {
    for pid in $other_pid $app_pid $tray_pid $wm_pid $xvfb_pid; do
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
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$RIVUKA_DATA_DIR" "$work/other" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# No session bus: Qt's icon goes to the XEmbed tray, not to a StatusNotifier host.
unset XDG_SESSION_TYPE WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
await "no window manager" sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
trayer --edge top --align right --widthtype request --height 24 --SetDockType true >"$work/trayer.log" 2>&1 &
tray_pid=$!
await "no system tray" sh -c "xdotool search --class trayer"

settings="$RIVUKA_DATA_DIR/Rivuka.ini"
printf '[Option]\r\nTrayIcon=1\r\nGlobalKey=Ctrl+Alt+M\r\n' >"$settings"
cp "$settings" "$work/other/Rivuka.ini"

shown() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
hidden() { ! shown "$1"; }
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
shown_and_active() { shown "$1" && active "$1"; }
main_window_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Rivuka.+-' | head -n1; }

# The icon: the window named Rivuka inside trayer's panel.
icon_window() {
    local panel icon
    panel=$(xdotool search --name '^panel$' | head -n1)
    [ -n "$panel" ] || return 1
    icon=$(xwininfo -tree -id "$panel" | sed -n 's/^ *\(0x[0-9a-f]*\) "Rivuka": .*/\1/p' | head -n1)
    [ -n "$icon" ] && printf '%d\n' "$icon"
}

"$rivuka" >>"$work/rivuka.log" 2>&1 &
app_pid=$!
await "no window" main_window_of "$app_pid"
window=$(main_window_of "$app_pid")
await "the window is not active" shown_and_active "$window"
await "the icon did not appear in the tray" icon_window
icon=$(icon_window)
shown "$icon" || fail "the icon is in the tray but not shown"
echo "ok: the icon appears in the tray"

xdotool mousemove --window "$icon" 5 5 click 1
await "a click on the icon did not hide the window in front" hidden "$window"
sleep 1 # no double click
xdotool mousemove --window "$icon" 5 5 click 1
await "a click on the icon did not show the hidden window" shown_and_active "$window"
echo "ok: a click on the icon hides and shows the window"

# A memo typed, then the close box: hidden, the page saved, the settings not written.
xdotool key --clearmodifiers ctrl+w
xdotool type --delay 20 "tray memo"
settings_before=$(cksum <"$settings")
xdotool key --clearmodifiers alt+F4
await "the close box did not hide the window" hidden "$window"
kill -0 "$app_pid" || fail "the close box ended the program"
await "the close box did not save the memo" grep -q "tray memo" "$RIVUKA_DATA_DIR/TabData_00.ini"
[ "$(cksum <"$settings")" = "$settings_before" ] || fail "hiding wrote the settings file"
echo "ok: the close box hides after saving the memo; the settings file waits for the end"

# The global key, pressed while another program has the focus and while ours does.
xdotool key --clearmodifiers ctrl+alt+m
await "the global key did not show the window" shown_and_active "$window"
xdotool key --clearmodifiers ctrl+alt+m
await "the global key did not hide the window in front" hidden "$window"
xdotool key --clearmodifiers ctrl+alt+m
await "the global key did not show the window again" shown_and_active "$window"
# Held down, the key repeats: one toggle all the same.
xdotool keydown ctrl+alt+m
sleep 1.5
xdotool keyup m
xdotool keyup ctrl+alt
sleep 0.5
hidden "$window" || fail "the held global key toggled more than once"
xdotool key --clearmodifiers ctrl+alt+m
await "the global key did not show the window after it was held" shown_and_active "$window"
echo "ok: the global key toggles the window, once while held"

# A second Rivuka (another folder) asks for the same key: refused, and it says so.
RIVUKA_DATA_DIR="$work/other" "$rivuka" >"$work/other.log" 2>&1 &
other_pid=$!
await "a key held by another program gave no message" grep -q "別のプログラムが使用している" "$work/other.log"
kill "$other_pid"
wait "$other_pid" 2>/dev/null || true
other_pid=
echo "ok: a key held by another program is refused with a message"

# 終了 in the icon's menu (its last item) ends the program, which saves.
xdotool mousemove --window "$icon" 5 5 click 3
sleep 1
xdotool key Up Return
for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "終了 in the icon's menu did not end the program"
wait "$app_pid" || fail "rivuka ended with $?"
app_pid=
grep -q "^TrayIcon=1" "$settings" || fail "the end did not keep the tray icon setting"
grep -q "^Width=" "$settings" || fail "the end did not write the settings"
grep -q "tray memo" "$RIVUKA_DATA_DIR/TabData_00.ini" || fail "the memo was lost"
echo "ok: 終了 in the icon's menu ends and saves"
