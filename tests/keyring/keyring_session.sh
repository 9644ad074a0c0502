#!/usr/bin/env bash
# The data keys of sealed memos in a real keyring: GNOME Keyring's Secret Service on
# a private D-Bus session, its login keyring unlocked with a test password from
# standard input, in a home folder of the test's own. Each step of
# seal_keyring_probe is one start of the program on the same data folder.
#
#   keyring_session.sh SEAL_KEYRING_PROBE
set -euo pipefail
if [ -z "${RIVUKA_KEYRING_SESSION:-}" ]; then
  # The session bus is the test's own and ends with it.
  export RIVUKA_KEYRING_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi
probe=$(realpath "$1")
work=$(mktemp -d)
daemon_pid=
cleanup() {
  if [ -n "$daemon_pid" ]; then
    kill "$daemon_pid" 2>/dev/null || true
    wait "$daemon_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "keyring_session: $*" >&2; exit 1; }

export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_RUNTIME_DIR=$work/runtime
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP KDE_SESSION_VERSION
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$work/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
data=$work/data
passphrase='kumo no ue 2026'

. "$(dirname "$(realpath "$0")")/test_keyring.sh"
start_test_keyring

echo "$passphrase" | "$probe" "$data" seal || fail "the first seal"
# The first unlock on this machine: the passphrase is asked and the keyring keeps the key.
echo "$passphrase" | "$probe" "$data" unlock || fail "the first unlock"
# The next start opens the memo from the keyring alone: nothing on standard input.
"$probe" "$data" open </dev/null || fail "the start after the unlock asked again"
# No keyring answers (no session bus): the passphrase is asked, the memo opens.
echo "$passphrase" | DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" "$probe" "$data" nokeyring \
  || fail "the start without a keyring"
# The setting turned off: the keyring forgets the key.
"$probe" "$data" off </dev/null || fail "turning the keyring off"
# The key is in the keyring's file sealed by the keyring, never in clear; the folder
# holds the key file and the sealed memo only.
[ -z "$(find "$XDG_DATA_HOME/keyrings" -type f -print0 | xargs -0 grep -l 'kaze-no-tayori' || true)" ] \
  || fail "the memo is in clear in the keyring"
[ -z "$(grep -rl 'kaze-no-tayori' "$data" || true)" ] || fail "the memo is in clear in the data folder"
echo "keyring_session: passed"
