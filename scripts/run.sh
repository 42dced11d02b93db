#!/usr/bin/env bash
# Builds what the client needs (the client and the development server, not the tests and
# benchmarks) and starts it on its embedded default; arguments go to polis (e.g. --frames 600).
# POLIS_JOBS limits the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "${POLIS_JOBS:-$(nproc)}" --target polis polis-devserver
exec build/app/polis "$@"
