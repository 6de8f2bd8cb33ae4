#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all (figures for the closing notes).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh bench
for b in $(find build/bench/bench -type f -executable -name 'bench_*' | sort); do
  echo "== $b"
  "$b" --benchmark_min_time=0.2 "$@"
done
