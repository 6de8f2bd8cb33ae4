#!/usr/bin/env bash
# Installs what is missing, builds the test suite with sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh test
scripts/console-browser-deps.sh
# No test may grab the display or the sound card of the machine it runs on.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
cd build/test
ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)" --timeout 300
