#!/usr/bin/env bash
# Builds what the client needs (the client and the development server, not the tests and
# benchmarks) and starts it on its embedded default; arguments go to polis (e.g. --frames 600).
# Parallel jobs of the build: POLIS_JOBS, or as many as the cores and the available memory allow
# (scripts/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/jobs.sh
scripts/install-deps.sh
jobs=$(polis_jobs)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$jobs" --target polis polis-devserver
exec build/app/polis "$@"
