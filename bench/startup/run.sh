#!/usr/bin/env bash
# Start-up benchmark: the time from process start until the main window is mapped,
# the processor time used by then and the resident memory, for Rivuka with a full
# data folder (10 pages x 17 memos of 4 KB) and with a 1 MB memo shown at start,
# against a bare Qt Widgets window that holds as many widgets as Rivuka's main
# window. The same bare window with its labels in Japanese, in Rivuka's two IPA
# gothic faces, shows what the fonts alone cost. The four take turns (the order
# rotates each round) on one Xvfb display; medians of RUNS rounds (default 15)
# after one warm-up round.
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
  RIVUKA_STARTUP_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$script" "$@"
fi

helpers=$build/bench/startup
rivuka=$build/ui/rivuka
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/full" "$work/big"
"$helpers/sample_data" full "$work/full"
"$helpers/sample_data" big "$work/big"
count=$(QT_QPA_PLATFORM=offscreen "$helpers/widget_count")
echo "main window widgets: $count"

run_case() { # name -> one result line appended to $work/results
  local line
  case $1 in
    bare) line=$("$helpers/startup_probe" "$helpers/bare_window" "$count") ;;
    japanese) line=$("$helpers/startup_probe" "$helpers/bare_window" "$count" japanese) ;;
    full) line=$(RIVUKA_DATA_DIR=$work/full "$helpers/startup_probe" "$rivuka") ;;
    big) line=$(RIVUKA_DATA_DIR=$work/big "$helpers/startup_probe" "$rivuka") ;;
  esac
  echo "$1 $line" >>"$work/results"
}

cases=(bare japanese full big)
for round in $(seq 0 "$runs"); do
  for i in 0 1 2 3; do
    run_case "${cases[$(((round + i) % 4))]}"
  done
  # Round 0 warms the caches and lets Rivuka write its settings file once.
  [ "$round" -eq 0 ] && : >"$work/results"
  echo "round $round of $runs done" >&2
done

median() { # case field -> median of that field over the case's lines
  awk -v c="$1" -v f="$2" '$1 == c { for (i = 2; i < NF; i += 2) if ($i == f) print $(i + 1) }' \
    "$work/results" | sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
echo "| program | start to mapped | ratio | processor time | ratio | VmRSS when mapped | ratio | VmHWM 1 s later | ratio |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|"
for c in bare japanese full big; do
  case $c in
    bare) label="bare Qt window, $count widgets (comparison)" ;;
    japanese) label="the same, labels in Japanese in the IPA faces" ;;
    full) label="Rivuka, 10 x 17 memos of 4 KB" ;;
    big) label="Rivuka, the same with a 1 MB memo shown" ;;
  esac
  awk -v l="$label" \
    -v ms="$(median "$c" map_ms)" -v bms="$(median bare map_ms)" \
    -v cpu="$(median "$c" cpu_ms)" -v bcpu="$(median bare cpu_ms)" \
    -v rss="$(median "$c" rss_kb)" -v brss="$(median bare rss_kb)" \
    -v hwm="$(median "$c" settled_hwm_kb)" -v bhwm="$(median bare settled_hwm_kb)" \
    'BEGIN { printf "| %s | %.0f ms | %.2f | %.0f ms | %.2f | %.1f MB | %.2f | %.1f MB | %.2f |\n", l, ms, ms / bms, cpu, cpu / bcpu, rss / 1024, rss / brss, hwm / 1024, hwm / bhwm }'
done
echo
echo "medians of $runs rounds (KEEP_RESULTS=FILE keeps every run's figures)"
if [ -n "${KEEP_RESULTS:-}" ]; then cp "$work/results" "$KEEP_RESULTS"; fi
