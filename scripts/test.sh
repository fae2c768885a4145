#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test: short fuzzing runs of the file readers, then the unit tests, the game scripts, the
# monkey and the demo tour; then the web version in a real browser. Each phase's time is
# reported at the end (also when one fails).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/generator.sh

timings=()
started=$SECONDS
report() {
    local status=$?
    echo "== phases ($(nproc) cores):"
    printf '  %s\n' "${timings[@]}"
    printf '  %-9s %5ds\n' total $((SECONDS - started))
    ((status == 0)) || echo "  (stopped by a failure)"
}
trap report EXIT
phase() {
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    timings+=("$(printf '%-9s %5ds' "$name" $((SECONDS - start)))")
}

jobs=$(nproc)
phase deps scripts/deps.sh --web
phase configure eval 'forget_other_generator build/ci Ninja && cmake --preset ci'
phase build cmake --build --preset ci -j"$jobs"
phase fuzz fuzz/run.sh
phase ctest ctest --preset ci -j"$jobs"
phase web tests/web/run.sh
