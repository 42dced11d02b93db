#!/usr/bin/env bash
# Installs what is missing, configures and builds everything into build/. Parallel jobs: POLIS_JOBS,
# or as many as the cores and the available memory allow (scripts/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/jobs.sh
# What ccache needs so that two checkouts of one commit share every cached compile: paths taken
# relative to the checkout, and the precompiled header's loose ends allowed. The launcher of the
# top-level CMakeLists.txt passes the same to each compile, for builds configured by hand (CI's
# build-asan/); here they also reach a launcher given by hand (-DCMAKE_CXX_COMPILER_LAUNCHER=ccache).
# The working folder may stay in ccache's hash: the compiler writes the checkout's folder as `.`
# (-ffile-prefix-map), and ccache hashes it so. See docs/performance.md, "The build".
export CCACHE_BASEDIR=$PWD
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
scripts/install-deps.sh
jobs=$(polis_jobs)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
echo "build: $jobs parallel jobs"
cmake --build build --parallel "$jobs"
