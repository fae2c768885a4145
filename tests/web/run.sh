#!/usr/bin/env bash
# Builds the web version (scripts/web.sh --build-only, packing the ci build's assets) and runs
# the browser tests in Debian's Chromium and Firefox ESR against the native ci binary:
#   tests/web/run.sh [FILE.test.mjs ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${QUILLANE_NATIVE_PRESET:-ci}
scripts/web.sh --build-only --native-preset "$native"
# The packages as the lock file has it (no browser download: the tests use Debian's).
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
   ! cmp -s tests/web/package-lock.json tests/web/node_modules/.lock-copy; then
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
    cp tests/web/package-lock.json tests/web/node_modules/.lock-copy
fi
# What stops every browser test at once is said in one line, not in one failure per file.
if ! why=$(cd tests/web && node preflight.mjs 2>&1); then
    echo "browser tests cannot start: $(printf '%s\n' "$why" | grep -v '^\s*$' | head -n 1)" >&2
    exit 1
fi
export QUILLANE_NATIVE=$PWD/build/$native/app/quillane QUILLANE_ASSETS_DIR=$PWD/build/$native/assets
rm -rf build/web-tests
files=("$@")
((${#files[@]})) || files=(tests/web/*.test.mjs)
# One file at a time (the touch tests run on real time and want the machine's attention); node 18
# has no --test-concurrency.
status=0
for f in "${files[@]}"; do
    node --test "$f" || status=1
done
exit "$status"
