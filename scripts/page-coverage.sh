#!/usr/bin/env bash
# How much of the pages' code the page check runs: builds the page check into build-coverage/
# with gcc's coverage, runs its areas and its node test, and prints for each page module (a
# folder of src/game/ui/, or of src/game/ for the rest of the game's code) the lines and the
# branches they ran, then the whole (gcovr; build-coverage/page-coverage/index.html shows each
# line), and writes docs/page_branches.md: the pages' decisions over their nodes, with each side
# the roads did not run and why (scripts/page_node_branches.py). A developer's script, not CI's:
# the build is a second full one. Parallel jobs: POLIS_JOBS, or as the cores and the memory allow
# (scripts/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/jobs.sh
# ccache's settings come with the top-level CMakeLists.txt's compiler launcher, as for any build
# configured by hand.
scripts/install-deps.sh
if ! command -v gcovr >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: gcovr"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends gcovr
fi
out=build-coverage
# -O1 keeps the roads' run time near the usual build's while the line and branch counts stay
# those of the source; the counters are updated atomically, since the server answers on threads
# of its own.
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG --coverage -fprofile-update=atomic" \
  -DCMAKE_EXE_LINKER_FLAGS=--coverage >/dev/null
cmake --build "$out" --parallel "$(polis_jobs)" --target polis_e2e_tests
find "$out" -name '*.gcda' -delete
status=0
ctest --test-dir "$out" -R '^PageCheck' --output-on-failure --parallel "$(polis_jobs 512)" ||
  status=$?
mkdir -p "$out/page-coverage"
gcovr --root . --object-directory "$out" --filter 'src/game/' --exclude '.*_pb\.cpp$' \
  --exclude-throw-branches --exclude-unreachable-branches \
  --json-summary "$out/page-coverage/summary.json" --json "$out/page-coverage/lines.json" \
  --html-details "$out/page-coverage/index.html" >/dev/null
python3 - "$out/page-coverage/summary.json" <<'EOF'
import json, sys
from collections import defaultdict

# A page module: src/game/ui/<folder>, or src/game/<folder> (a file of src/game/ itself: "game").
def module(path):
    parts = path.split("/")
    if parts[2] == "ui" and len(parts) > 4:
        return "/".join(parts[:4])
    return "/".join(parts[:3]) if len(parts) > 3 else "src/game"

sums = defaultdict(lambda: [0, 0, 0, 0])
for f in json.load(open(sys.argv[1]))["files"]:
    s = sums[module(f["filename"])]
    s[0] += f["line_covered"]; s[1] += f["line_total"]
    s[2] += f["branch_covered"]; s[3] += f["branch_total"]

def pct(a, b):
    return f"{100 * a / b:5.1f}%" if b else "    -"

print(f"{'page module':32} {'lines run':>17} {'branches run':>19}")
total = [0, 0, 0, 0]
for name in sorted(sums):
    s = sums[name]
    total = [t + v for t, v in zip(total, s)]
    print(f"{name:32} {s[0]:6}/{s[1]:<6} {pct(s[0], s[1])} {s[2]:6}/{s[3]:<6} {pct(s[2], s[3])}")
print(f"{'all':32} {total[0]:6}/{total[1]:<6} {pct(total[0], total[1])} "
      f"{total[2]:6}/{total[3]:<6} {pct(total[2], total[3])}")
EOF
# The decisions that show, hide, move, size or fill a node, with the sides not run and why.
python3 scripts/page_node_branches.py "$out/page-coverage/lines.json" docs/page_branches.md
exit "$status"
