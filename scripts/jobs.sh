# Sourced by the scripts that build or run tests: polis_jobs [MB_PER_JOB] prints how many jobs
# to run at once. POLIS_JOBS, when set, is the answer; otherwise one job a core, but no more than
# the memory holds at MB_PER_JOB each, counted from MemAvailable in /proc/meminfo (MemTotal where
# the kernel gives no MemAvailable), and at least one. The default, 2560, is a compile's peak: a
# unity batch takes 1.7 GB (the layer's) to 2.6 GB (the end-to-end tests') at -O2 -g.
polis_jobs() {
  local per_job=${1:-2560}
  if [ -n "${POLIS_JOBS:-}" ]; then
    case $POLIS_JOBS in
      *[!0-9]* | 0*)
        echo "POLIS_JOBS=$POLIS_JOBS is no count of jobs (a whole number from 1)" >&2
        return 1
        ;;
    esac
    echo "$POLIS_JOBS"
    return
  fi
  local cores memory
  cores=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 1)
  memory=$(awk '/^MemAvailable:/ { a = $2 } /^MemTotal:/ { t = $2 }
                END { print int((a ? a : t) / 1024) }' /proc/meminfo 2>/dev/null || echo 0)
  local jobs=$cores
  if [ "${memory:-0}" -gt 0 ] && [ $((memory / per_job)) -lt "$jobs" ]; then
    jobs=$((memory / per_job))
  fi
  [ "$jobs" -ge 1 ] || jobs=1
  echo "$jobs"
}
