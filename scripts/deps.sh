#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any are missing.
set -euo pipefail
packages=(build-essential cmake pkg-config g++ clang libclang-rt-14-dev
          libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev zlib1g-dev libpugixml-dev
          libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless xvfb xauth)
# The web build (its libraries come from Debian's sources) and its tests in Chromium.
packages+=(emscripten dpkg-dev chromium)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
