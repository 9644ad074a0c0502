#!/usr/bin/env bash
# Installs what is missing, builds Rivuka and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev --target rivuka
exec ./build/dev/ui/rivuka "$@"
