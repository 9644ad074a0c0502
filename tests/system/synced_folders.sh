#!/usr/bin/env bash
# Two Rivuka programs on two data folders that two Syncthing instances keep in step,
# everything on 127.0.0.1 (discovery, relays, NAT, usage reporting and the web GUI
# off; each listener on a port the kernel picks). An edit on one side reaches the
# other; edits on both sides of one page keep both versions; no memo is lost.
#
#   synced_folders.sh RIVUKA_EXECUTABLE
set -euo pipefail
rivuka=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
st_pids=()
cleanup() {
  stop_rivuka_all
  local pid
  for pid in "${st_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=xvfb_session.sh
. "$here/xvfb_session.sh"
export XDG_RUNTIME_DIR=$work/runtime STNOUPGRADE=1 STNODEFAULTFOLDER=1
mkdir -m 700 "$XDG_RUNTIME_DIR"

declare -A rivuka_pids=()
stop_rivuka_all() {
  local side
  for side in "${!rivuka_pids[@]}"; do
    kill -TERM "${rivuka_pids[$side]}" 2>/dev/null || true
    wait "${rivuka_pids[$side]}" 2>/dev/null || true
    unset "rivuka_pids[$side]"
  done
}

fail() {
  echo "FAIL: $*" >&2
  for side in a b; do
    echo "--- folder $side" >&2
    ls -la "$work/$side" >&2 || true
    cat "$work/$side/TabData_00.ini" >&2 || true
  done
  tail -n 20 "$work"/st-*.log >&2 || true
  exit 1
}

page() { echo "$work/$1/TabData_00.ini"; }
has() { grep -q "$2" "$(page "$1")" 2>/dev/null; }
# Rivuka's conflict copies (no device ID in the name, unlike Syncthing's own).
rivuka_copies() { find "$work/$1" -maxdepth 1 -regex '.*/TabData_00\.sync-conflict-[0-9]*-[0-9]*\(-[0-9]\)?\.ini' | sort; }

# ---- two Syncthing instances -------------------------------------------------
for side in a b; do
  mkdir -m 700 "$work/$side"
  mkdir "$work/$side/.stfolder"
  # What is one machine's own: the lock, the journal, temporary files, earlier versions.
  printf 'Rivuka.lock\nRivuka.recovery\n*.tmp\nbackup\n' > "$work/$side/.stignore"
  syncthing generate --home="$work/st-$side" --no-default-folder >/dev/null 2>&1
  eval "id_$side=\$(syncthing serve --home=\"\$work/st-\$side\" --device-id)"
done

# config SIDE PEER PEER_ADDRESS
write_config() {
  local me peer
  me=$(eval echo "\$id_$1")
  peer=$(eval echo "\$id_$2")
  cat > "$work/st-$1/config.xml" <<XML
<configuration version="36">
    <folder id="rivuka" label="rivuka" path="$work/$1" type="sendreceive" rescanIntervalS="2" fsWatcherEnabled="true" fsWatcherDelayS="1">
        <device id="$me"></device>
        <device id="$peer"></device>
    </folder>
    <device id="$me" name="$1"><address>dynamic</address></device>
    <device id="$peer" name="$2"><address>$3</address></device>
    <gui enabled="false" tls="false"><address>127.0.0.1:0</address></gui>
    <options>
        <listenAddress>tcp://127.0.0.1:0</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <urAccepted>-1</urAccepted>
        <startBrowser>false</startBrowser>
        <crashReportingEnabled>false</crashReportingEnabled>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <reconnectionIntervalS>1</reconnectionIntervalS>
    </options>
</configuration>
XML
}

start_syncthing() {
  syncthing serve --home="$work/st-$1" --no-browser --no-restart --no-upgrade >"$work/st-$1.log" 2>&1 &
  st_pids+=($!)
}

listen_port() {
  grep -o 'TCP listener (127\.0\.0\.1:[0-9]*)' "$work/st-$1.log" | head -n 1 | sed 's/.*:\([0-9]*\))/\1/'
}

has_listener() { [ -n "$(listen_port "$1")" ]; }
has_copies() { [ -n "$(rivuka_copies "$1")" ]; }

# a accepts; b dials a at the port a's listener got.
write_config a b dynamic
start_syncthing a
wait_for 60 has_listener a || fail "syncthing a has no listener"
write_config b a "tcp://127.0.0.1:$(listen_port a)"
start_syncthing b
wait_for 60 grep -q 'Established secure connection' "$work/st-b.log" || fail "the two syncthing instances did not connect"

# ---- two Rivuka programs ------------------------------------------------------
start_xvfb
start_rivuka "$work/a"
rivuka_pids[a]=$rivuka_pid
window_a=$rivuka_window
start_rivuka "$work/b"
rivuka_pids[b]=$rivuka_pid
window_b=$rivuka_window
rivuka_pid=

keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool "$@"
}
# Types text into the selected memo in write mode; "save" leaves write mode and saves.
type_memo() {
  keys "$1" key --clearmodifiers ctrl+w
  keys "$1" type --delay 20 "$2 "
  if [ "${3:-}" = save ]; then
    keys "$1" key --clearmodifiers ctrl+w
    keys "$1" key --clearmodifiers ctrl+s
  fi
}
# The watcher settles 300 ms after the last event before it reads a page again.
settle() { sleep 2; }

# 1. An edit on a reaches b, which reads the page again (it holds no change).
type_memo "$window_a" fromA1 save
wait_for 60 has a fromA1 || fail "a did not save"
wait_for 60 has b fromA1 || fail "a's edit did not reach b's folder"
settle
# 2. b edits the same memo it now shows and saves: one page with both edits, no conflict.
type_memo "$window_b" fromB1 save
wait_for 60 has b fromB1 || fail "b did not save"
has b fromA1 || fail "b wrote over a's edit: it had not read the page again"
[ -z "$(rivuka_copies b)" ] || fail "a conflict copy without a conflict"
wait_for 60 has a fromB1 || fail "b's edit did not reach a's folder"
settle
edits_both_ways=2

# 3. Both sides change page 0: a types and holds its change in write mode while
#    b's saved change arrives; a's save keeps b's version as a conflict copy.
type_memo "$window_a" fromA2
type_memo "$window_b" fromB2 save
wait_for 60 has a fromB2 || fail "b's second edit did not reach a's folder"
settle
keys "$window_a" key --clearmodifiers ctrl+w
keys "$window_a" key --clearmodifiers ctrl+s
wait_for 60 has a fromA2 || fail "a did not save its own version"
wait_for 60 has_copies a || fail "a kept no conflict copy"
wait_for 60 has_copies b || fail "the conflict copy did not reach b"
wait_for 60 has b fromA2 || fail "a's version did not reach b"
settle

stop_rivuka_all
# Both folders end alike.
wait_for 60 cmp -s "$(page a)" "$(page b)" || fail "the page differs between the folders"

lost=0
for text in fromA1 fromB1 fromA2 fromB2; do
  for side in a b; do
    # shellcheck disable=SC2046
    if ! grep -q "$text" "$(page $side)" $(rivuka_copies $side); then
      echo "lost on $side: $text" >&2
      lost=$((lost + 1))
    fi
  done
done
copies=$(rivuka_copies a | wc -l)
engine_copies=$(find "$work/a" "$work/b" -name '*.sync-conflict-*-???????.*' | wc -l)
echo "syncthing pair: edits both ways $edits_both_ways, conflicts kept by Rivuka $copies, by Syncthing $engine_copies, memos lost $lost"
grep -q fromB2 $(rivuka_copies a) || fail "the conflict copy lacks b's edit"
[ "$lost" -eq 0 ] || fail "$lost memos lost"
