#!/usr/bin/env bash
# Sealed memos in a real run with a real keyring: GNOME Keyring's Secret Service on a
# private D-Bus session (its login keyring unlocked with a test password from standard
# input), Rivuka on an Xvfb display of its own. The first start asks the passphrase
# when write mode is asked for and keeps the key in the keyring; the next start opens
# the memo for write mode without a question.
#
#   sealed_memo_keyring.sh RIVUKA_EXECUTABLE SEALED_PAGE_TOOL
set -euo pipefail
if [ -z "${RIVUKA_KEYRING_SESSION:-}" ]; then
  # The session bus is the test's own and ends with it.
  export RIVUKA_KEYRING_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi
rivuka=$(realpath "$1")
tool=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
daemon_pid=
cleanup() {
  stop_xvfb
  if [ -n "$daemon_pid" ]; then
    kill "$daemon_pid" 2>/dev/null || true
    wait "$daemon_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=xvfb_session.sh
. "$here/xvfb_session.sh"
fail() { echo "FAIL: $*" >&2; cat "$work/rivuka.log" >&2 || true; exit 1; }
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_RUNTIME_DIR=$work/runtime XDG_STATE_HOME=$work/state
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP KDE_SESSION_VERSION
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
data=$work/data
passphrase='kumo no ue 2026'

. "$here/../keyring/test_keyring.sh"
start_test_keyring

# Memo 1 of page 1 sealed; the keyring setting as a new user has it (on).
echo "$passphrase" | "$tool" "$data" seal stored-4711 || fail "the sealed page was not made"

# Write mode, then a line typed at the end of the memo.
write_line() {
  xdotool key --clearmodifiers ctrl+w
  if [ -n "${1:-}" ]; then
    answer_passphrase "$1" || fail "write mode asked no passphrase"
  fi
  # A question that was not expected would take the typing.
  sleep 2
  [ -z "$(question_window)" ] || fail "a question is on screen"
  xdotool key --clearmodifiers ctrl+End
  xdotool type --delay 20 "$2"
}

start_xvfb
# The first start on this machine: the passphrase is asked, the keyring keeps the key.
start_rivuka "$data"
write_line "$passphrase" ' first-1111'
stop_rivuka
echo "$passphrase" | "$tool" "$data" holds first-1111 || fail "the first start's typing is not in the memo"
# The next start opens the memo from the keyring: write mode asks nothing.
start_rivuka "$data"
write_line '' ' second-2222'
stop_rivuka
echo "$passphrase" | "$tool" "$data" holds second-2222 || fail "the next start did not open the memo without a question"
# The key is in the keyring's file sealed by the keyring; the memo is in clear nowhere.
[ -z "$(grep -rlF -D skip -e stored-4711 -e first-1111 -e second-2222 --exclude=xvfb.log "$work" || true)" ] \
  || fail "clear text in a file"
echo "sealed memo with a keyring: asked once, opened from the keyring at the next start"
