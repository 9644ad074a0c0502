#!/usr/bin/env bash
# Runs every libFuzzer target (fuzz/fuzz_*.cpp) for the given time each, one after
# another, and prints a line of figures per target. Not part of CI.
#
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 60)
#
# Each target starts from a copy of its seeds in fuzz/corpus/<target>/; the seeds in
# the repository are left as they are. The corpus a run grew, and any input that
# made a target fail (crash-*, leak-*, timeout-*, oom-*), stay in
# build/fuzz-runs/<target>/ for a look; a failing target fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
case $seconds in '' | *[!0-9]*) echo "usage: bash scripts/fuzz.sh [SECONDS_PER_TARGET]" >&2; exit 2 ;; esac

bash scripts/install-deps.sh test
targets=()
for source in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

runs=build/fuzz-runs
failed=0
printf '%-26s %8s %12s %10s %8s %8s %8s %s\n' target seconds runs exec/s cov ft corpus result
for target in "${targets[@]}"; do
  dir=$runs/$target
  rm -rf "$dir"
  mkdir -p "$dir/corpus"
  if [ -d "fuzz/corpus/$target" ]; then
    cp -r "fuzz/corpus/$target/." "$dir/corpus/"
  fi
  result=ok
  (cd "$dir" && "../../fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 corpus) \
    >"$dir/log.txt" 2>&1 || { result=FAILED; failed=1; }
  runs_done=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log.txt")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log.txt")
  # The last status line holds the coverage (cov), the features (ft) and the corpus size.
  status=$(grep -E '^#[0-9]+' "$dir/log.txt" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status")
  corpus=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$status")
  printf '%-26s %8s %12s %10s %8s %8s %8s %s\n' "$target" "$seconds" "${runs_done:-?}" "${speed:-?}" \
    "${cov:-?}" "${ft:-?}" "${corpus:-?}" "$result"
  [ "$result" = ok ] || tail -n 30 "$dir/log.txt" >&2
done
exit $failed
