#!/usr/bin/env bash
# Two Rivuka programs on two data folders that two Syncthing instances keep in step,
# everything on 127.0.0.1 (discovery, relays, NAT, usage reporting and the web GUI
# off; each listener on a port the kernel picks). Each Rivuka is a machine of its
# own: a host name of its own (a UTS namespace, where the system allows one) and a
# state folder of its own. No .stignore: the folder holds only what is to be synced.
# An edit on one side reaches the other; different memos changed on both sides are
# merged without a conflict copy; the same memo changed on both sides keeps both
# texts, one conflict copy and a notice; the settings file changed on both sides
# gets no copy; ten rounds of saves within a second on both sides lose nothing; a
# memo held on one machine survives the other's save of the settings file; a memo
# journaled before a kill is merged at the next start with the other machine's
# change of it.
#
#   synced_folders.sh RIVUKA_EXECUTABLE
set -euo pipefail
real_rivuka=$(realpath "$1")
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

# The program of machine SIDE: its own state folder and, where allowed, host name.
own_hostname=no
unshare --uts sh -c 'hostname rivuka-test' 2>/dev/null && own_hostname=yes
for side in a b; do
  {
    echo '#!/bin/sh'
    echo "export XDG_STATE_HOME='$work/state-$side'"
    if [ $own_hostname = yes ]; then
      echo "exec unshare --uts sh -c 'hostname machine-$side && exec \"\$0\" \"\$@\"' '$real_rivuka' \"\$@\""
    else
      echo "exec '$real_rivuka' \"\$@\""
    fi
  } > "$work/rivuka-$side"
  chmod +x "$work/rivuka-$side"
done
start_machine() {
  rivuka=$work/rivuka-$1 start_rivuka "$work/$1"
  rivuka_pids[$1]=$rivuka_pid
  eval "window_$1=\$rivuka_window"
  rivuka_pid=
}
stop_machine() {
  kill -TERM "${rivuka_pids[$1]}" 2>/dev/null || true
  wait "${rivuka_pids[$1]}" 2>/dev/null || true
  unset "rivuka_pids[$1]"
}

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
    for file in "$work/$side"/TabData_00*.ini; do
      echo "- $(basename "$file"): $(grep -a -e '^Memo=.' -e '^ButtonIndex' "$file" | tr '\r\n' '  ')" >&2
    done
  done
  echo "--- state folders" >&2
  find "$work/state-a" "$work/state-b" -type f >&2 || true
  tail -n 20 "$work"/st-*.log "$work/rivuka.log" >&2 || true
  exit 1
}

page() { echo "$work/$1/TabData_00.ini"; }
has() { grep -q "$2" "$(page "$1")" 2>/dev/null; }
# Rivuka's conflict copies (no device ID in the name, unlike Syncthing's own).
rivuka_copies() { find "$work/$1" -maxdepth 1 -regex '.*/TabData_00\.sync-conflict-[0-9]*-[0-9]*\(-[0-9]\)?\.ini' | sort; }
copy_count() { rivuka_copies "$1" | wc -l; }
copies_are() { [ "$(copy_count "$1")" -eq "$2" ]; }
# Every conflict copy of any file, Rivuka's or Syncthing's.
all_copies() { find "$work/a" "$work/b" -maxdepth 1 -name '*.sync-conflict-*' | sort; }
# The visible windows of machine SIDE: a notice is a window of its own.
windows_of() { xdotool search --onlyvisible --pid "${rivuka_pids[$1]}" 2>/dev/null | wc -l; }
windows_more_than() { [ "$(windows_of "$1")" -gt "$2" ]; }

# ---- two Syncthing instances -------------------------------------------------
for side in a b; do
  mkdir -m 700 "$work/$side"
  mkdir "$work/$side/.stfolder"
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

# ---- the page and the settings both machines start from ----------------------
# Memos 2 to 4 hold words that the search window finds, to select them by keyboard.
printf '[Tab]\r\nTitle=\r\nButtonIndex=0\r\n\r\n[Button0]\r\nMemo=\r\nTopPos=0\r\n\r\n[Button1]\r\nMemo=slotone\r\nTopPos=0\r\n\r\n[Button2]\r\nMemo=slottwo\r\nTopPos=0\r\n\r\n[Button3]\r\nMemo=slotthree\r\nTopPos=0\r\n\r\n' > "$work/a/TabData_00.ini"
wait_for 60 cmp -s "$(page a)" "$(page b)" || fail "the first page did not reach b"

# ---- two Rivuka programs ------------------------------------------------------
start_xvfb
# b first; then a memo that an older version held on a (in its settings file),
# which a takes into its own state at its start.
start_machine b
printf '[TempMemo]\r\nMemo=heldona\r\nTopPos=0\r\nCaption=" heldona"\r\n\r\n' > "$work/a/Rivuka.ini"
wait_for 60 grep -qs heldona "$work/b/Rivuka.ini" || fail "a's settings did not reach b"
start_machine a

keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool "$@"
}
# Types text at the end of the selected memo in write mode; "save" leaves write mode
# and saves.
type_memo() {
  keys "$1" key --clearmodifiers ctrl+w
  keys "$1" key --clearmodifiers ctrl+End
  keys "$1" type --delay 20 "$2 "
  if [ "${3:-}" = save ]; then
    save_memo "$1"
  fi
}
# Leaves write mode and saves.
save_memo() {
  keys "$1" key --clearmodifiers ctrl+w
  keys "$1" key --clearmodifiers ctrl+s
}
# Selects on machine SIDE the memo that holds WORD, through the search window.
select_memo() {
  local side=$1 word=$2 window search
  window=$(eval echo "\$window_$side")
  keys "$window" key --clearmodifiers ctrl+shift+f
  # The search window: the program's visible window of that title (xdotool's own
  # --name does not match this title).
  other_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "${rivuka_pids[$side]}" 2>/dev/null); do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = '全メモから検索' ]; then
        echo "$id"
        return 0
      fi
    done
  }
  has_search() { [ -n "$(other_window)" ]; }
  wait_for 30 has_search || fail "no search window on $side"
  search=$(other_window)
  keys "$search" type --delay 20 "$word"
  sleep 0.5
  keys "$search" key Return
  keys "$search" key Escape
}
# The watcher settles 300 ms after the last event before it reads a page again.
settle() { sleep 2; }
# The words typed, each with the case it belongs to, looked for in both folders at the end.
words=()
declare -A case_of=()
typed() {
  local name=$1 word
  shift
  for word in "$@"; do
    words+=("$word")
    case_of[$word]=$name
  done
}

# 1. An edit on a reaches b, which reads the page again (it holds no change).
type_memo "$window_a" fromA1 save
typed edits fromA1
wait_for 60 has a fromA1 || fail "a did not save"
wait_for 60 has b fromA1 || fail "a's edit did not reach b's folder"
settle
# 2. b edits the same memo it now shows and saves: one page with both edits, no conflict.
type_memo "$window_b" fromB1 save
typed edits fromB1
wait_for 60 has b fromB1 || fail "b did not save"
has b fromA1 || fail "b wrote over a's edit: it had not read the page again"
[ -z "$(rivuka_copies b)" ] || fail "a conflict copy without a conflict"
wait_for 60 has a fromB1 || fail "b's edit did not reach a's folder"
settle
edits_both_ways=2

# 3. Both machines change different memos of the page while both run: a types into
#    memo 2 and holds it in write mode while b's saved change of memo 3 arrives; a's
#    save merges them. Both changes on both machines, no conflict copy.
select_memo a slotone
select_memo b slottwo
type_memo "$window_a" fromA2
type_memo "$window_b" fromB2 save
typed different fromA2 fromB2
wait_for 60 has a fromB2 || fail "b's change of memo 3 did not reach a's folder"
settle
keys "$window_a" key --clearmodifiers ctrl+w
keys "$window_a" key --clearmodifiers ctrl+s
wait_for 60 has a fromA2 || fail "a did not save its memo"
has a fromB2 || fail "a's save dropped b's memo"
wait_for 60 has b fromA2 || fail "a's merged page did not reach b"
settle
copies_different=$(($(copy_count a) + $(copy_count b)))
[ "$copies_different" -eq 0 ] || fail "different memos made $copies_different conflict copies"

# 4. Both change the same memo (memo 1): a holds its change in write mode while b's
#    saved change arrives; a's save keeps its own text in the memo, b's in one conflict
#    copy, and says so in a notice (a window of its own).
select_memo a fromA1
select_memo b fromA1
type_memo "$window_a" fromA3
type_memo "$window_b" fromB3 save
typed same fromA3 fromB3
wait_for 60 has a fromB3 || fail "b's change of memo 1 did not reach a's folder"
settle
windows_before=$(windows_of a)
keys "$window_a" key --clearmodifiers ctrl+w
keys "$window_a" key --clearmodifiers ctrl+s
wait_for 60 has a fromA3 || fail "a did not save its own version"
wait_for 60 copies_are a 1 || fail "a kept no conflict copy"
grep -q fromB3 $(rivuka_copies a) || fail "the conflict copy lacks b's edit"
wait_for 30 windows_more_than a "$windows_before" || fail "a gave no notice of the conflict"
wait_for 60 copies_are b 1 || fail "the conflict copy did not reach b"
wait_for 60 has b fromA3 || fail "a's version did not reach b"
settle
copies_same=$(copy_count a)
[ "$copies_same" -eq 1 ] || fail "the same memo made $copies_same conflict copies"

# 5. Ten rounds of saves of the page on both machines within a second (different
#    memos): nothing is lost, whichever file the engine keeps.
select_memo a slotone
select_memo b slottwo
# Both type first, then both save, one right after the other; the rounds whose save
# keys came within a second and the widest gap are reported.
widest_gap=0 within_a_second=0
for round in $(seq 1 10); do
  type_memo "$window_a" "roundA$round"
  type_memo "$window_b" "roundB$round"
  save_memo "$window_a"
  saved_a=$(date +%s%3N)
  save_memo "$window_b"
  gap=$(($(date +%s%3N) - saved_a))
  [ "$gap" -le "$widest_gap" ] || widest_gap=$gap
  [ "$gap" -ge 1000 ] || within_a_second=$((within_a_second + 1))
  typed rounds "roundA$round" "roundB$round"
done
settle
wait_for 120 cmp -s "$(page a)" "$(page b)" || fail "the page differs between the folders after the rounds"
settle
wait_for 60 cmp -s "$(page a)" "$(page b)" || fail "the page differs between the folders after the rounds"
copies_rounds=$(($(copy_count a) - copies_same))

# 6. The settings file changed on both machines: each window moved or sized, each
#    machine's end writes it; the second end merges key by key, no conflict copy.
xdotool windowmove "$window_a" 40 30 || true
xdotool windowsize "$window_b" 700 500 || true
sleep 0.5
stop_machine a
wait_for 60 cmp -s "$work/a/Rivuka.ini" "$work/b/Rivuka.ini" || fail "a's settings did not reach b"
settle
stop_machine b
wait_for 60 cmp -s "$work/a/Rivuka.ini" "$work/b/Rivuka.ini" || fail "the settings differ between the folders"
settings_copies=$(find "$work/a" "$work/b" -maxdepth 1 -name 'Rivuka.sync-conflict-*' | wc -l)
[ "$settings_copies" -eq 0 ] || fail "the settings file got $settings_copies conflict copies"
# Both folders end alike.
wait_for 60 cmp -s "$(page a)" "$(page b)" || fail "the page differs between the folders"

# 7. The memo held on a is a's own: b's saves of the settings file left it alone, and
#    a starts holding it again (and keeps it at its end).
grep -rqs heldona "$work/state-a" || fail "a's held memo is not in a's state folder"
! grep -rqs heldona "$work/state-b" || fail "b took a's held memo"
start_machine a
stop_machine a
grep -rqs heldona "$work/state-a" || fail "a's held memo did not survive b's save of the settings file"

# 8. a is killed while typing into memo 1 (journaled, not saved); b changes the same
#    memo and saves. a's next start puts its memo back, merged against the version
#    it was typed over: a's text in the memo, b's in a conflict copy, and a notice.
start_machine b
start_machine a
select_memo a fromA1
type_memo "$window_a" fromA8
# The journal itself, not its temporary file: a kill before the rename leaves nothing to restore.
journaled() {
  local file
  file=$(find "$work/state-a" -name Rivuka.recovery 2>/dev/null | head -n 1)
  [ -n "$file" ] && grep -qs fromA8 "$file"
}
wait_for 30 journaled || fail "a did not journal its typing"
kill -KILL "${rivuka_pids[a]}"
wait "${rivuka_pids[a]}" 2>/dev/null || true
unset "rivuka_pids[a]"
select_memo b fromA1
type_memo "$window_b" fromB8 save
typed journal fromA8 fromB8
wait_for 60 has a fromB8 || fail "b's change of memo 1 did not reach a's folder"
copies_before=$(copy_count a)
start_machine a
wait_for 60 has a fromA8 || fail "a's start did not put its journaled memo back"
wait_for 30 copies_are a $((copies_before + 1)) || fail "a's restored memo kept no copy of b's change"
grep -q fromB8 $(rivuka_copies a) || fail "the conflict copies lack b's change"
wait_for 30 windows_more_than a 1 || fail "a gave no notice at its start"
wait_for 60 has b fromA8 || fail "a's restored memo did not reach b"
wait_for 60 copies_are b "$(copy_count a)" || fail "the conflict copy did not reach b"
settle
stop_rivuka_all
copies_restart=$(($(copy_count a) - copies_before))

# Nothing of one machine's own is in the synced folder.
# (Syncthing's own temporary files, .syncthing.*.tmp, are its business.)
own=$(find "$work/a" "$work/b" \( -name Rivuka.lock -o -name Rivuka.recovery -o -name 'TabData_*.tmp' -o -name 'Rivuka.ini.tmp' \) | wc -l)
[ "$own" -eq 0 ] || fail "machine files in the synced folder"

# A word is lost when either folder holds it neither in the page nor in a conflict copy.
declare -A lost_in=([edits]=0 [different]=0 [same]=0 [rounds]=0 [journal]=0)
lost=0
for text in "${words[@]}"; do
  missing=
  for side in a b; do
    # shellcheck disable=SC2046
    if ! grep -q "$text" "$(page $side)" $(rivuka_copies $side); then
      echo "lost on $side: $text (in backup: $(grep -rl "$text" "$work/$side/backup" | wc -l))" >&2
      missing=yes
    fi
  done
  if [ -n "$missing" ]; then
    lost=$((lost + 1))
    lost_in[${case_of[$text]}]=$((lost_in[${case_of[$text]}] + 1))
  fi
done
engine_copies=$(find "$work/a" "$work/b" -name '*.sync-conflict-*-???????.*' | wc -l)
echo "syncthing pair, conflict copies by Rivuka / memos lost per case:"
echo "  edits one way each: -/${lost_in[edits]} (edits both ways $edits_both_ways)"
echo "  different memos: $copies_different/${lost_in[different]}"
echo "  the same memo: $copies_same/${lost_in[same]}"
echo "  10 rounds within a second: $copies_rounds/${lost_in[rounds]} ($within_a_second of 10 saved within a second, the widest $widest_gap ms apart)"
echo "  settings on both sides: $settings_copies/- (a's held memo kept through b's saves of them)"
echo "  journal after a kill: $copies_restart/${lost_in[journal]}"
echo "  by Syncthing $engine_copies; words ${#words[@]}, memos lost $lost; own host names $own_hostname"
[ "$lost" -eq 0 ] || fail "$lost memos lost"
