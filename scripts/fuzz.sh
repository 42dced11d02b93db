#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan) into build-fuzz/ and
# runs one of them for a number of seconds on its seed corpus:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   scripts/fuzz.sh all SECONDS      each target in turn
# Targets: framer handlers layout datatable device_json rich_text devserver. New inputs that
# reach new code are kept in build-fuzz/corpus/TARGET (not in the tree); a crash leaves its input in
# build-fuzz/crashes/. Exits non-zero only when a target crashed (or the build failed). Parallel
# jobs of the build: POLIS_JOBS, or as many as the cores and the available memory allow
# (scripts/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/jobs.sh
root=$(pwd)
targets=(framer handlers layout datatable device_json rich_text devserver)
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET|all SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
jobs=$(polis_jobs)

# -O1 with line tables only: the usual flags for fuzzing, quick to build, with stack traces.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_COMPILER=clang++ -DPOLIS_FUZZ=ON -DPOLIS_SANITIZE=address,undefined \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} \
  >/dev/null
cmake --build build-fuzz --target polis_fuzz_all --parallel "$jobs"

run_one() {
  local name=$1
  shift
  local seeds="$root/fuzz/corpus/$name"
  local found="$root/build-fuzz/corpus/$name"
  local crashes="$root/build-fuzz/crashes/$name"
  mkdir -p "$found" "$crashes"
  echo "fuzzing $name for ${seconds}s"
  # Leaks are not crashes of the input: a layer booted once per process holds memory on purpose.
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$root/build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$@" "$found" "$seeds"
}

if [ "$target" = all ]; then
  # Every target runs even after one has crashed; the run fails if any did.
  failed=()
  for name in "${targets[@]}"; do run_one "$name" "$@" || failed+=("$name"); done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz targets that crashed: ${failed[*]} (inputs in build-fuzz/crashes/)" >&2
    exit 1
  fi
else
  run_one "$target" "$@"
fi
