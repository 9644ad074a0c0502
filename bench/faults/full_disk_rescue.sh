#!/usr/bin/env bash
# Figure for docs/reliability.md (not a test; needs root for its mounts): a memo
# typed in write mode, then the disk fills up, then SIGTERM. Where do the unsaved
# memos go? Two layouts, RUNS runs each, each in a mount namespace of its own:
#   home: the default layout, the data folder ~/.local/share/Rivuka on the home
#         file system, which is the full one;
#   data: the data folder alone on the full file system, the home elsewhere.
#
#   full_disk_rescue.sh RIVUKA_EXECUTABLE [RUNS]
set -euo pipefail
rivuka=$(realpath "$1")
runs=${2:-5}
script=$(realpath "$0")
if [ "${RIVUKA_IN_NAMESPACE:-}" != 1 ]; then
  for layout in home data; do
    rescued=0 lasting=0 temporary=0 lost=0
    for run in $(seq 1 "$runs"); do
      result=$(RIVUKA_IN_NAMESPACE=1 unshare -m bash "$script" "$rivuka" "$layout" 2>/dev/null | tail -n 1)
      case $result in
        rescued-lasting) rescued=$((rescued + 1)) lasting=$((lasting + 1)) ;;
        rescued-temporary) rescued=$((rescued + 1)) temporary=$((temporary + 1)) ;;
        *) lost=$((lost + 1)) ;;
      esac
    done
    echo "layout $layout: $runs runs, typed memo rescued in $rescued ($lasting in a lasting folder, $temporary in a temporary one), lost in $lost"
  done
  exit 0
fi
layout=$2
here=$(dirname "$script")/../../tests/system
work=$(mktemp -d)
cleanup() {
  stop_xvfb
  umount "$work/small" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../../tests/system/xvfb_session.sh
. "$here/xvfb_session.sh"
mount --make-rprivate /
mkdir -p "$work/small" "$work/runtime" "$work/home"
mount -t tmpfs -o size=2m tmpfs "$work/small"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
mkdir -p "$TMPDIR"
unset XDG_STATE_HOME XDG_DATA_HOME
if [ "$layout" = home ]; then
  export HOME=$work/small
  data=$HOME/.local/share/Rivuka
else
  export HOME=$work/home
  data=$work/small/Rivuka
fi
mkdir -p "$data"
printf '[Tab]\r\nTitle=\r\nButtonIndex=0\r\n\r\n[Button0]\r\nMemo=stored\r\nTopPos=0\r\n\r\n' > "$data/TabData_00.ini"
start_xvfb
RIVUKA_DATA_DIR=$data QT_QPA_PLATFORM=xcb "$rivuka" >>"$work/rivuka.log" 2>&1 &
rivuka_pid=$!
rivuka_window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$rivuka_pid" | head -n 1)
xdotool windowfocus --sync "$rivuka_window" 2>/dev/null || xdotool windowfocus "$rivuka_window"
xdotool key --clearmodifiers ctrl+w
xdotool type --delay 20 typedbeforefull
sleep 0.5
dd if=/dev/zero of="$work/small/filler" bs=64k 2>/dev/null || true
kill -TERM "$rivuka_pid"
# The message after the rescue waits for somebody; a second signal dismisses it.
wait_for 30 grep -q '^Rivuka: ' "$work/rivuka.log" || true
kill -TERM "$rivuka_pid" 2>/dev/null || true
wait "$rivuka_pid" 2>/dev/null || true
rivuka_pid=
found=$(grep -rl typedbeforefull "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR" 2>/dev/null | grep -v "/Rivuka.recovery$" | grep -v "^$data/" | head -n 1 || true)
case $found in
  "") echo lost ;;
  "$XDG_RUNTIME_DIR"/* | "$TMPDIR"/*) echo rescued-temporary ;;
  *) echo rescued-lasting ;;
esac
