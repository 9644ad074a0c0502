#!/usr/bin/env bash
# Summon latency: from the start of `rivuka --toggle` (run as a desktop's key
# binding runs it, here without a display) to Rivuka's window mapped and active,
# against `xdotool windowmap` + `windowactivate` of the same window, in turns, on
# one Xvfb display with openbox; medians of RUNS rounds (default 30) after one
# warm-up round.
#
#   bash bench/summon/run.sh
#   BUILD_DIR=build/mine RUNS=50 bash bench/summon/run.sh
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/../.."
build=${BUILD_DIR:-build/dev}
runs=${RUNS:-30}

if [ -z "${RIVUKA_SUMMON_XVFB:-}" ]; then
  [ -f "$build/build.ninja" ] || cmake --preset dev -B "$build"
  cmake --build "$build" --target rivuka summon_probe
  RIVUKA_SUMMON_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" bash "$script" "$@"
fi

rivuka=$(realpath "$build/ui/rivuka")
work=$(mktemp -d)
wm_pid= app_pid=
cleanup() {
  for pid in $app_pid $wm_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime RIVUKA_DATA_DIR=$work/data QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR" "$RIVUKA_DATA_DIR"
unset DBUS_SESSION_BUS_ADDRESS

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && break; sleep 0.1; done
"$rivuka" >/dev/null 2>&1 &
app_pid=$!
window=$(timeout 60 xdotool search --sync --all --onlyvisible --pid "$app_pid" --name Rivuka | head -n1)
"$build/bench/summon/summon_probe" "$rivuka" "$window" "$runs"
