#!/usr/bin/env bash
# Builds everything and runs the whole test suite. Parallel jobs: POLIS_JOBS, or as many as the
# cores and the available memory allow (scripts/jobs.sh; a test process takes far less than a
# compile: 512 MB is counted for each).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/jobs.sh
scripts/build.sh
test_jobs=$(polis_jobs 512)
ctest --test-dir build --output-on-failure --parallel "$test_jobs" --timeout 300
