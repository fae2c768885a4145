#!/usr/bin/env bash
# Installs what is missing, builds the game alone, optimised, and starts it: in a window when a
# display is available, otherwise a headless tour whose screenshots land in build/play/demo.
# Standard output is the game's alone (for `--trace -`): installing and building report on
# standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/generator.sh
scripts/deps.sh >&2
forget_other_generator build/play Ninja
cmake --preset play >/dev/null
cmake --build --preset play -j"$(nproc)" >&2
exec build/play/app/quillane "$@"
