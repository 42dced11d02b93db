#!/usr/bin/env bash
# Builds and starts the client on its embedded default; arguments go to polis (e.g. --frames 600).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/app/polis "$@"
