#!/usr/bin/env bash
# Makes the demo tour's screenshots the new golden pictures (tests/golden/pictures), for a
# change that is meant to alter what a screen shows. Builds the ci preset, runs the tour through
# ctest and copies its screenshots over the references; review them with git diff before
# committing.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset ci >/dev/null
cmake --build --preset ci -j"${JOBS:-6}" --target quillane golden_pictures
ctest --preset ci -R '^quillane\.demo$' >/dev/null || {
    echo "the demo tour failed: ctest --preset ci -R quillane.demo shows why" >&2
    exit 1
}
build/ci/tests/golden/golden_pictures update tests/golden/pictures build/ci/tests/app/work/demo/tour
