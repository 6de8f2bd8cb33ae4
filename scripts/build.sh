#!/usr/bin/env bash
# Builds Zorvana. Usage: scripts/build.sh [release|test|bench]
#   release: optimised app and tools in build/release
#   test:    the test suite with AddressSanitizer + UndefinedBehaviorSanitizer in build/test
#   bench:   optimised benchmarks in build/bench
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-release}"
jobs="$(nproc 2>/dev/null || echo 2)"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)

case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF) ;;
  test)    flags=(-DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BUILD_TESTS=ON) ;;
  bench)   flags=(-DCMAKE_BUILD_TYPE=Release -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=ON) ;;
  *) echo "usage: $0 [release|test|bench]" >&2; exit 2 ;;
esac

cmake -S . -B "build/$kind" "${generator[@]}" "${flags[@]}" >/dev/null
cmake --build "build/$kind" --parallel "$jobs"
