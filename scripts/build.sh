#!/usr/bin/env bash
# Installs what is missing, configures and builds everything into build/ (POLIS_JOBS limits the
# parallel jobs; default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build --parallel "${POLIS_JOBS:-$(nproc)}"
