#!/usr/bin/env bash
# A sealed memo typed in write mode and killed (SIGKILL) before any save: its clear
# text reaches no file. The passphrase is typed into Rivuka's own question, the journal
# holds the typing sealed, the next start puts it back sealed, and no file the program
# wrote (data folder, backup/, state and runtime folders, its home, its output) holds
# the stored or the typed text in clear.
#
#   sealed_memo_after_sigkill.sh RIVUKA_EXECUTABLE SEALED_PAGE_TOOL
set -euo pipefail
rivuka=$(realpath "$1")
tool=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=xvfb_session.sh
. "$here/xvfb_session.sh"
fail() { echo "FAIL: $*" >&2; ls -laR "$work" >&2 || true; exit 1; }
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state
mkdir -p "$HOME" "$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
data=$work/data
passphrase='kumo no ue 2026'
journal() { find "$XDG_STATE_HOME" -name Rivuka.recovery 2>/dev/null | head -n 1; }
journal_written() { local file; file=$(journal); [ -n "$file" ] && grep -q 'rivuka-sealed:1:' "$file"; }
# Every file under the test's folder that holds a clear word, Xvfb's own excepted.
in_clear() { grep -rlF -D skip -e stored-4711 -e typed-9911 --exclude=xvfb.log "$work" || true; }

# Memo 1 of page 1 sealed, as a run with its key open left it; the keyring stays out
# (tests/keyring has a real one).
echo "$passphrase" | "$tool" "$data" seal stored-4711 || fail "the sealed page was not made"
printf '[Option]\r\nSealKeyring=0\r\n' > "$data/Rivuka.ini"

start_xvfb
start_rivuka "$data"
# Write mode asks for the passphrase: the question is the program's second window.
xdotool key --clearmodifiers ctrl+w
answer_passphrase "$passphrase" || fail "write mode asked no passphrase"
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 ' typed-9911'
wait_for 30 journal_written || fail "no journal of the typing (was the memo opened?)"
[ -z "$(in_clear)" ] || fail "clear text before the kill in: $(in_clear)"
grep -q 'typed-9911' "$data/TabData_00.ini" && fail "the page was saved before the kill"
kill -KILL "$rivuka_pid"
wait "$rivuka_pid" 2>/dev/null || true
rivuka_pid=

# The next start puts the journal's memo back, sealed, and saves; then a normal end.
start_rivuka "$data"
stop_rivuka

[ -z "$(journal)" ] || fail "the journal is still there"
[ -z "$(in_clear)" ] || fail "clear text after the restart in: $(in_clear)"
grep -q '^Memo=bank,rivuka-sealed:1:' "$data/TabData_00.ini" || fail "memo 1 is not sealed in its page"
echo "$passphrase" | "$tool" "$data" holds typed-9911 || fail "the typed text did not come back"
grep -l '^Memo=bank,rivuka-sealed:1:' "$data"/backup/*/TabData_00.*.ini >/dev/null 2>&1 \
  || fail "the stored version is not among the earlier versions, sealed"
echo "sealed memo after SIGKILL: typed text recovered, sealed, and in clear nowhere"
