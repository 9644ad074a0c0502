#!/usr/bin/env bash
# A memo typed in write mode survives a SIGKILL: Rivuka journals it about 2 s after
# the last key, and the next start puts it back into its slot and saves the page,
# the stored version going to backup/ first.
#
#   recovery_after_sigkill.sh RIVUKA_EXECUTABLE
set -euo pipefail
rivuka=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=xvfb_session.sh
. "$here/xvfb_session.sh"
export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/data"
data=$work/data
# The journal is this machine's: in the state folder, named after the data folder.
journal() { find "$XDG_STATE_HOME" -name Rivuka.recovery 2>/dev/null | head -n 1; }
journal_has() { local file; file=$(journal); [ -n "$file" ] && grep -q "$1" "$file"; }
# Memo 1 of page 1 holds a stored text.
printf '[Tab]\r\nTitle=\r\nButtonIndex=0\r\n\r\n[Button0]\r\nMemo=storedtext\r\nTopPos=0\r\n\r\n' > "$data/TabData_00.ini"

start_xvfb
start_rivuka "$data"
xdotool key --clearmodifiers ctrl+w   # write mode
xdotool type --delay 20 typedbeforekill
# The journal appears once typing has paused; no save has happened.
if ! wait_for 30 journal_has typedbeforekill; then
  echo "FAIL: no recovery file with the typed text" >&2
  ls -la "$data" >&2
  exit 1
fi
if grep -q typedbeforekill "$data/TabData_00.ini"; then
  echo "FAIL: the page was saved before the kill; the test shows nothing" >&2
  exit 1
fi
mode=$(stat -c %a "$(journal)")
[ "$mode" = 600 ] || { echo "FAIL: recovery file mode $mode" >&2; exit 1; }
kill -KILL "$rivuka_pid"
wait "$rivuka_pid" 2>/dev/null || true
rivuka_pid=

start_rivuka "$data"
stop_rivuka

fail=0
grep -q typedbeforekill "$data/TabData_00.ini" || { echo "FAIL: typed text not in the page file" >&2; fail=1; }
[ -z "$(journal)" ] || { echo "FAIL: the recovery file is still there" >&2; fail=1; }
[ ! -e "$data/Rivuka.recovery" ] || { echo "FAIL: a recovery file in the data folder" >&2; fail=1; }
if ! grep -l '^Memo=storedtext' "$data"/backup/*/TabData_00.*.ini >/dev/null 2>&1; then
  echo "FAIL: the stored version is not among the earlier versions" >&2
  fail=1
fi
if [ $fail -ne 0 ]; then
  cat "$data/TabData_00.ini" >&2
  ls -laR "$data" >&2 || true
  exit 1
fi
echo "recovery after SIGKILL: typed text recovered"
