#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer (the "asan"
# preset, without the benchmarks) and runs the whole suite headless. .ci/run runs it
# after scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test
cmake --preset asan -DRIVUKA_BENCH=OFF
cmake --build --preset asan
export QT_QPA_PLATFORM=offscreen
# Any report ends the test program with a failure; UBSan's too (the preset builds
# with -fno-sanitize-recover).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:suppressions=$PWD/tests/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset asan
