#!/usr/bin/env bash
# Makes the demo tour's screenshots the new golden pictures (tests/golden/pictures), for a
# change that is meant to alter what a screen shows: only the pictures that are new or out of
# tolerance are rewritten, and references the tour no longer takes go. Review them with
# git diff before committing.
#
#   scripts/update-golden.sh            the ci preset (configured and built first)
#   scripts/update-golden.sh PRESET     another preset with tests, such as dev or asan
#   scripts/update-golden.sh DIR        a build folder already configured (build/dev, ...)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/generator.sh

what=${1:-ci}
if [[ -f $what/CMakeCache.txt ]]; then
    build=$what
else
    build=build/$what
    forget_other_generator "$build" Ninja
    cmake --preset "$what" >/dev/null
fi
cmake --build "$build" -j"${JOBS:-6}" --target quillane golden_pictures || {
    echo "$build cannot build the tour and golden_pictures (a preset with tests is needed)" >&2
    exit 1
}
ctest --test-dir "$build" -R '^quillane\.demo$' >/dev/null || {
    echo "the demo tour failed: ctest --test-dir $build -R quillane.demo shows why" >&2
    exit 1
}
"$build"/tests/golden/golden_pictures update tests/golden/pictures "$build"/tests/app/work/demo/tour
