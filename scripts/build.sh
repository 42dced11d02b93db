#!/usr/bin/env bash
# Installs what is missing, configures and builds everything into build/. Parallel jobs: POLIS_JOBS,
# or as many as the cores and the available memory allow (scripts/jobs.sh).
#
# Compiles go through ccache (the top-level CMakeLists.txt): with its own settings
# (CCACHE_BASEDIR at the checkout, and the checkout's folder written as `.` into the objects) no
# compile line depends on where the checkout is, so a second checkout of the same commit builds
# from the first one's cache. What a shell may have set against that is cleared here: a cache
# that hashes the working folder, or one that is off or read only, would miss or not keep it
# (docs/performance.md, "The build").
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/jobs.sh
unset CCACHE_HASHDIR CCACHE_DISABLE CCACHE_READONLY CCACHE_RECACHE
scripts/install-deps.sh
jobs=$(polis_jobs)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
echo "build: $jobs parallel jobs"
cmake --build build --parallel "$jobs"
