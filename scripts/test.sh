#!/usr/bin/env bash
# Installs what building, running and testing need (scripts/install-deps.sh test),
# builds everything and runs the whole test suite headless.
# With CI=true the "ci" preset (warnings as errors) is used, else "dev".
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
preset=dev
[ "${CI:-}" = "true" ] && preset=ci

cmake --preset "$preset"
cmake --build --preset "$preset"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset"
