#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test: short fuzzing runs of the file readers, then the unit tests, the game scripts, the
# monkey and the demo tour; then the web version in a real browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --web
jobs=$(nproc)
cmake --preset ci
cmake --build --preset ci -j"$jobs"
fuzz/run.sh
ctest --preset ci -j"$jobs"
tests/web/run.sh
