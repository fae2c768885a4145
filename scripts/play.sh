#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window when a display is
# available, otherwise a headless tour whose screenshots land in build/dev/demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)"
exec build/dev/app/quillane "$@"
