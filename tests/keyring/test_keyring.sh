# Sourced by the keyring tests, inside their own D-Bus session (dbus-run-session):
# start_test_keyring starts GNOME Keyring's Secret Service with its login keyring
# unlocked by a test password from standard input, its pid in $daemon_pid (the
# caller's clean-up ends it) and its output in $work/daemon.log, and waits until the
# service answers unlocked.
start_test_keyring() {
  printf 'test keyring password' | gnome-keyring-daemon --foreground --unlock --components=secrets \
    >"$work/daemon.log" 2>&1 &
  daemon_pid=$!
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true && break
    sleep 0.1
  done
  dbus-send --session --print-reply --dest=org.freedesktop.secrets \
    /org/freedesktop/secrets/collection/login org.freedesktop.DBus.Properties.Get \
    string:org.freedesktop.Secret.Collection string:Locked 2>/dev/null | grep -q 'boolean false' \
    || { cat "$work/daemon.log" >&2; fail "the test keyring is not there or not unlocked"; }
}
