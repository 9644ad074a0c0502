#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite headless.
# With CI=true the "ci" preset (warnings as errors) is used, else "dev".
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
preset=dev
[ "${CI:-}" = "true" ] && preset=ci

cmake --preset "$preset"
cmake --build --preset "$preset"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset"
