#!/usr/bin/env bash
# Builds and runs the benchmarks; arguments go to the benchmark binary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/bench/polis_bench "$@"
