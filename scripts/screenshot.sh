#!/usr/bin/env bash
# Starts Rivuka on its own Xvfb display with a sample data folder (ten pages of
# Japanese memos) and saves a picture of its main window to docs/screenshot.png.
# Builds what is missing first.
#
#   bash scripts/screenshot.sh [OUTPUT.png]
#   BUILD_DIR=build/mine bash scripts/screenshot.sh
set -euo pipefail
script=$(realpath "$0")
root=$(dirname "$(dirname "$script")")
output=$(realpath -m "${1:-$root/docs/screenshot.png}")
cd "$root"
build=${BUILD_DIR:-build/dev}

if [ -z "${RIVUKA_SCREENSHOT_XVFB:-}" ]; then
  bash scripts/install-deps.sh test
  [ -f "$build/build.ninja" ] || cmake --preset dev -B "$build"
  cmake --build "$build" --target rivuka sample_data window_grab
  RIVUKA_SCREENSHOT_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$script" "$output"
fi

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/data"
"$build/bench/startup/sample_data" look "$work/data"

RIVUKA_DATA_DIR=$work/data "$build/ui/rivuka" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
# Mapped is not yet painted: give the first paint a moment.
sleep 2
"$build/bench/startup/window_grab" "$window" "$output"
echo "screenshot: $output"
