#!/usr/bin/env bash
# Rivuka read through the accessibility bus, as Orca reads it: a private D-Bus
# session with at-spi2-core's bus launcher (screen reader on), an Xvfb display and
# the real program; rivuka_atspi.py checks the names and roles and drives a
# scenario by AT-SPI actions and key presses alone.
#
#   atspi_session.sh RIVUKA_EXECUTABLE AT_SPI_BUS_LAUNCHER
set -euo pipefail
if [ -z "${RIVUKA_ATSPI_SESSION:-}" ]; then
  # The session bus is the test's own and ends with it.
  export RIVUKA_ATSPI_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi
rivuka=$(realpath "$1")
launcher=$2
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
launcher_pid=
cleanup() {
  stop_xvfb
  if [ -n "$launcher_pid" ]; then
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../system/xvfb_session.sh
. "$here/../system/xvfb_session.sh"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/data"
# No desktop settings: the bus launcher's own defaults, without dconf.
export GSETTINGS_BACKEND=memory
data=$work/data
cp "$here/../data/a11y/TabData_02.ini" "$here/../data/a11y/Rivuka.ini" "$data/"

# The display first: the registry synthesises key presses on it.
start_xvfb
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
bus_ready() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_for 30 bus_ready || { echo "no accessibility bus" >&2; cat "$work/launcher.log" >&2; exit 1; }
# What a screen reader's start says to the desktop: the toolkits then speak AT-SPI.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null

start_rivuka "$data"
status=0
/usr/bin/python3 "$here/rivuka_atspi.py" "$data" || status=$?
stop_rivuka
if [ "$status" -ne 0 ]; then
  echo "--- rivuka log" >&2
  cat "$work/rivuka.log" >&2 || true
fi
exit "$status"
