#!/usr/bin/env bash
# Start-up benchmark: the time from process start until the main window is mapped,
# the processor time used by then and the resident memory, for Rivuka with a full
# data folder (10 pages x 17 memos of 4 KB) and with a 1 MB memo shown at start,
# against a bare Qt Widgets window that holds as many widgets as Rivuka's main
# window (the floor). The same bare window with its labels in Japanese, in Rivuka's
# two IPA gothic faces, shows what the fonts alone cost; with one of its widgets a
# plain text editor holding the memo Rivuka shows at start (4 KB, or the 1 MB
# memo) it is the labels window with the memo. The comparison is the same-screen
# window: the first screen of Rivuka's own main window on the same folder, as
# widget_count reads it (every caption, tab and menu title, panel and colour in
# its place and face), with the memo in its editor and the other widgets made
# hidden. The eight take turns (the order rotates each round) on one Xvfb
# display; medians of RUNS rounds (default 15) after one warm-up round.
#
#   bash bench/startup/run.sh
#   BUILD_DIR=build/mine RUNS=9 KEEP_RESULTS=/tmp/startup.txt bash bench/startup/run.sh
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")/../.."
build=${BUILD_DIR:-build/dev}
runs=${RUNS:-15}

if [ -z "${RIVUKA_STARTUP_XVFB:-}" ]; then
  [ -f "$build/build.ninja" ] || cmake --preset dev -B "$build"
  cmake --build "$build" --target rivuka sample_data bare_window widget_count startup_probe
  # -noreset: a server that resets after each probe's last client may refuse the next start.
  RIVUKA_STARTUP_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" bash "$script" "$@"
fi

helpers=$build/bench/startup
rivuka=$build/ui/rivuka
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/full" "$work/big"
"$helpers/sample_data" full "$work/full" "$work/full.txt"
"$helpers/sample_data" big "$work/big" "$work/big.txt"
count=$(QT_QPA_PLATFORM=offscreen "$helpers/widget_count")
echo "main window widgets: $count"
for folder in full big; do
  "$helpers/widget_count" "$work/$folder" "$work/$folder.screen" >/dev/null
done

run_case() { # name -> one result line appended to $work/results
  local line
  case $1 in
    bare) line=$("$helpers/startup_probe" "$helpers/bare_window" "$count") ;;
    japanese) line=$("$helpers/startup_probe" "$helpers/bare_window" "$count" japanese) ;;
    same_full) line=$("$helpers/startup_probe" "$helpers/bare_window" "$count" japanese "$work/full.txt") ;;
    same_big) line=$("$helpers/startup_probe" "$helpers/bare_window" "$count" japanese "$work/big.txt") ;;
    screen_full) line=$("$helpers/startup_probe" "$helpers/bare_window" "$count" screen "$work/full.screen" "$work/full.txt") ;;
    screen_big) line=$("$helpers/startup_probe" "$helpers/bare_window" "$count" screen "$work/big.screen" "$work/big.txt") ;;
    full) line=$(RIVUKA_DATA_DIR=$work/full "$helpers/startup_probe" "$rivuka") ;;
    big) line=$(RIVUKA_DATA_DIR=$work/big "$helpers/startup_probe" "$rivuka") ;;
  esac
  echo "$1 $line" >>"$work/results"
}

cases=(bare japanese same_full screen_full full same_big screen_big big)
for round in $(seq 0 "$runs"); do
  for i in "${!cases[@]}"; do
    run_case "${cases[$(((round + i) % ${#cases[@]}))]}"
  done
  # Round 0 warms the caches and lets Rivuka write its settings file once.
  [ "$round" -eq 0 ] && : >"$work/results"
  echo "round $round of $runs done" >&2
done

middle() { # numbers, one a line -> their median
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

median() { # case field -> median of that field over the case's lines
  awk -v c="$1" -v f="$2" '$1 == c { for (i = 2; i < NF; i += 2) if ($i == f) print $(i + 1) }' "$work/results" | middle
}

# case field comparison-case -> the median over the rounds of the case's figure over
# the comparison's in the same round. The machine runs faster and slower for minutes
# at a time; a round's two figures share that phase, two medians need not.
paired() {
  awk -v a="$1" -v f="$2" -v b="$3" -v n="${#cases[@]}" '
    { for (i = 2; i < NF; i += 2) if ($i == f) v[$1, int((NR - 1) / n)] = $(i + 1) }
    END { for (r = 0; r < NR / n; r++) if (((a, r) in v) && ((b, r) in v)) print v[a, r] / v[b, r] }' \
    "$work/results" | middle | awk '{ printf "%.2f", $1 }'
}

ratio() { # case field comparison-case -> the case's median over the comparison's
  awk -v a="$(median "$1" "$2")" -v b="$(median "$3" "$2")" 'BEGIN { printf "%.2f", a / b }'
}

echo
echo "| program | start to mapped | processor time | page faults | VmRSS when mapped | VmHWM 1 s later |"
echo "|---|---:|---:|---:|---:|---:|"
for c in "${cases[@]}"; do
  case $c in
    bare) label="bare Qt window, $count widgets (floor)" ;;
    japanese) label="the same, labels in Japanese in the IPA faces" ;;
    same_full) label="the same with a text editor holding the 4 KB memo (labels window)" ;;
    screen_full) label="Rivuka's first screen with the 4 KB memo (comparison)" ;;
    full) label="Rivuka, 10 x 17 memos of 4 KB" ;;
    same_big) label="the labels window with the 1 MB memo" ;;
    screen_big) label="Rivuka's first screen with the 1 MB memo (comparison)" ;;
    big) label="Rivuka, the same with a 1 MB memo shown" ;;
  esac
  awk -v l="$label" -v ms="$(median "$c" map_ms)" -v cpu="$(median "$c" cpu_ms)" -v faults="$(median "$c" faults)" \
    -v rss="$(median "$c" rss_kb)" -v hwm="$(median "$c" settled_hwm_kb)" \
    'BEGIN { printf "| %s | %.0f ms | %.0f ms | %.0f | %.1f MB | %.1f MB |\n", l, ms, cpu, faults, rss / 1024, hwm / 1024 }'
done

echo
echo "| ratio | start to mapped | processor time | VmRSS when mapped | VmHWM 1 s later |"
echo "|---|---:|---:|---:|---:|"
for pair in "full screen_full" "big screen_big" "full same_full" "big same_big" "full bare" "big bare"; do
  set -- $pair
  echo "| $1 / $2 | $(ratio "$1" map_ms "$2") | $(ratio "$1" cpu_ms "$2") | $(ratio "$1" rss_kb "$2") | $(ratio "$1" settled_hwm_kb "$2") |"
done
echo
echo "| ratio within each round (median) | start to mapped | processor time |"
echo "|---|---:|---:|"
for pair in "full screen_full" "big screen_big" "full same_full"; do
  set -- $pair
  echo "| $1 / $2 | $(paired "$1" map_ms "$2") | $(paired "$1" cpu_ms "$2") |"
done
echo
echo "medians of $runs rounds (KEEP_RESULTS=FILE keeps every run's figures)"
if [ -n "${KEEP_RESULTS:-}" ]; then cp "$work/results" "$KEEP_RESULTS"; fi
