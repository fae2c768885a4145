#!/usr/bin/env bash
# Prints the figures of a long guided monkey run, for the docs: builds the game alone, optimised
# (the play preset), plays EVENTS guided events (default 100000) from seed 13 in a fresh data
# folder and prints its summary with the time it took and its peak resident memory. The run is
# deterministic: the frames, screens, activities, photos and ways out repeat exactly; the time
# and the memory are this machine's.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-100000}
seed=13
cmake --preset play >/dev/null
cmake --build --preset play -j"${JOBS:-6}" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$SECONDS
build/play/app/quillane --headless --monkey "$events" --guided --seed "$seed" \
    --data-dir "$work/data" >"$work/summary" 2>&1 &
pid=$!
# The peak (VmHWM) only grows: the last reading before the exit is the run's.
peak_kb=0
while kill -0 "$pid" 2>/dev/null; do
    kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [[ -n $kb ]] && peak_kb=$kb
    sleep 0.2
done
status=0
wait "$pid" || status=$?
elapsed=$((SECONDS - start))
cat "$work/summary"
frames=$(sed -n 's/.* events, \([0-9]*\) frames.*/\1/p' "$work/summary" | head -n 1)
awk -v f="${frames:-0}" -v s="$elapsed" -v p="$peak_kb" -v n="$events" -v seed="$seed" 'BEGIN {
    printf "%d guided events from seed %d: %.1f million frames (%.0f hours of game time) in %.1f minutes, a peak of %.0f MiB\n",
           n, seed, f / 1e6, f / 60 / 3600, s / 60, p / 1024
}'
exit "$status"
