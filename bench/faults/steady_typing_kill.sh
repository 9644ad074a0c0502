#!/usr/bin/env bash
# Figure for docs/reliability.md (not a test: it runs for about half a minute):
# text typed steadily, never pausing 2 s, then a SIGKILL. How much of it does the
# next start put back? Tokens t0001, t0002 ... are typed with xdotool for SECONDS.
#
#   steady_typing_kill.sh RIVUKA_EXECUTABLE [SECONDS]
set -euo pipefail
rivuka=$(realpath "$1")
seconds=${2:-20}
here=$(dirname "$(realpath "$0")")/../../tests/system
work=$(mktemp -d)
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../../tests/system/xvfb_session.sh
. "$here/xvfb_session.sh"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/data"
data=$work/data

start_xvfb
start_rivuka "$data"
xdotool key --clearmodifiers ctrl+w   # write mode
typed=0
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
  typed=$((typed + 1))
  xdotool type --delay 30 "$(printf 't%04d ' "$typed")"
done
kill -KILL "$rivuka_pid"
wait "$rivuka_pid" 2>/dev/null || true
rivuka_pid=
start_rivuka "$data"
stop_rivuka
recovered=$(grep -o 't[0-9]\{4\}' "$data/TabData_00.ini" 2>/dev/null | wc -l || true)
last=$(grep -o 't[0-9]\{4\}' "$data/TabData_00.ini" 2>/dev/null | tail -n 1 || true)
echo "steady typing for ${seconds} s, then SIGKILL: ${typed} tokens typed, ${recovered} recovered (last recovered: ${last:-none})"
