#!/usr/bin/env bash
# Installs what building and running need (not the test tools), builds Rivuka alone
# (the "run" preset: no tests, no benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
cmake --preset run
cmake --build --preset run --target rivuka
exec ./build/run/ui/rivuka "$@"
