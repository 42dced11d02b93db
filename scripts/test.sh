#!/usr/bin/env bash
# Builds everything and runs the whole test suite. Parallel jobs: POLIS_JOBS, or as many as the
# cores and the available memory allow (scripts/jobs.sh; a test process takes far less than a
# compile, up to about 1 GB).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/jobs.sh
scripts/build.sh
test_jobs=$(polis_jobs 1024)
ctest --test-dir build --output-on-failure --parallel "$test_jobs" --timeout 300
