#!/usr/bin/env bash
# The stored window place under a real X server, without and with a window
# manager: start/close cycles keep Left and Top, the window's frame stands at
# the stored place, a place that would put part of the window off the screen is
# pulled back onto it, and at twice the scale a window larger than the screen
# keeps its top-left corner on it.
#
# Usage: window_place_wm.sh RIVUKA
# Starts its own Xvfb (on a display number that it picks itself) and openbox,
# and ends them and every program it started.
set -euo pipefail

rivuka=$1
work=$(mktemp -d)
xvfb_pid= wm_pid= app_pid=
cleanup() {
    for pid in $app_pid $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/desktop_support.sh"

screen_w=1024 screen_h=768
exec 3>"$work/display"
# -noreset: without a window manager the last client to leave would reset the
# server, and the next start could find it unable to take connections.
Xvfb -displayfd 3 -noreset -screen 0 ${screen_w}x${screen_h}x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
await "no X server" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export RIVUKA_DATA_DIR="$work/data"
mkdir -p "$RIVUKA_DATA_DIR"
unset XDG_SESSION_TYPE WAYLAND_DISPLAY

settings="$RIVUKA_DATA_DIR/Rivuka.ini"
value() { sed -n "s/^$1=\([-0-9]*\)\r\?$/\1/p" "$settings"; }

# Left and top of the window's client area on the screen.
client_corner() {
    xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left [XY]: *\(-\?[0-9]*\)$/\1/p' | tr '\n' ' '
}

# Starts the program, waits for its window to be shown (and framed, when a
# window manager runs), prints the window's id, leaves the program running.
start() {
    "$rivuka" >>"$work/rivuka.log" 2>&1 &
    app_pid=$!
    await "no window of rivuka" xdotool search --onlyvisible --pid "$app_pid"
    window=$(xdotool search --onlyvisible --pid "$app_pid" | head -n1)
    if [ -n "$wm_pid" ]; then
        await "no frame around the window" sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q ="
    fi
}

# Ends the program as a desktop session does (it saves as when closed).
stop() {
    kill -TERM "$app_pid"
    wait "$app_pid" || fail "rivuka ended with $?"
    app_pid=
}

# Left and top of the frame: the client's corner less the frame's left and top
# borders (none without a window manager).
frame_corner() {
    local extents left=0 top=0
    read -r cx cy <<<"$(client_corner "$window")"
    if [ -n "$wm_pid" ]; then
        extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')
        read -r left _ top _ <<<"$extents"
    fi
    echo "$((cx - left)) $((cy - top))"
}

cycles() { # name left top
    local name=$1
    printf '[Form]\r\nLeft=%s\r\nTop=%s\r\n' "$2" "$3" >"$settings"
    for n in 1 2 3; do
        start
        local shown
        shown=$(frame_corner)
        stop
        [ "$shown" = "$2 $3" ] || fail "$name, start $n: the frame stands at $shown, stored $2 $3"
        [ "$(value Left) $(value Top)" = "$2 $3" ] \
            || fail "$name, start $n: stored $2 $3, written $(value Left) $(value Top)"
    done
    echo "ok: $name keeps $2 $3"
}

pulled_back() { # name left top
    local name=$1
    printf '[Form]\r\nLeft=%s\r\nTop=%s\r\n' "$2" "$3" >"$settings"
    start
    stop
    local left top width height
    left=$(value Left) top=$(value Top) width=$(value Width) height=$(value Hight)
    [ "$top" -ge 0 ] && [ "$left" -ge 0 ] && [ $((left + width)) -le $screen_w ] \
        && [ $((top + height)) -le $screen_h ] \
        || fail "$name: $2 $3 became $left $top, not on the ${screen_w}x${screen_h} screen"
    start
    stop
    [ "$(value Left) $(value Top)" = "$left $top" ] \
        || fail "$name: the pulled-back place $left $top moved on to $(value Left) $(value Top)"
    echo "ok: $name pulled back to $left $top"
}

cycles "no window manager" 200 200
pulled_back "no window manager, above the screen" 100 -300

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
await "no window manager" sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"

cycles "openbox" 200 200
cycles "openbox, near the top" 1 10
pulled_back "openbox, above the screen" 200 -10
pulled_back "openbox, far right and below" 5000 3000
# A settings file from a larger screen: the title bar would show 124 pixels.
pulled_back "openbox, mostly off the bottom right" 900 600

# At twice the scale the screen is 512 x 384 and the window is larger: its frame
# stands in the screen's top-left corner.
printf '[Form]\r\nLeft=300\r\nTop=200\r\n' >"$settings"
QT_SCALE_FACTOR=2 start
stop
[ "$(value Left) $(value Top)" = "0 0" ] \
    || fail "at scale 2: 300 200 became $(value Left) $(value Top), not the screen's corner"
echo "ok: at scale 2 the larger window keeps its corner on the screen"
