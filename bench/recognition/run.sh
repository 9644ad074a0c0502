#!/usr/bin/env bash
# The code recognition against nkf --guess on the Japanese message catalogues of the
# installed packages. usage: bash bench/recognition/run.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/dev}
cmake --build "$build" --target rivuka_code_guess >/dev/null
exec python3 "$here/run.py" "$build/bench/recognition/rivuka_code_guess"
