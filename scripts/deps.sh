#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, if any are missing. Versioned
# packages are chosen by what the machine has or offers, not by its release, so that one list
# serves Debian 12 and 13 alike.
set -euo pipefail
packages=(build-essential cmake ninja-build ccache pkg-config g++ clang llvm
          libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev zlib1g-dev libpugixml-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
          # The asset generator's illustrations: cairo, HarfBuzz and the fonts of their text.
          libcairo2-dev libharfbuzz-dev fonts-dejavu-core fonts-wqy-microhei fonts-lohit-deva)
# The web build (its libraries come from Debian's sources) and its tests in Chromium and Firefox
# ESR (with Debian's MP3 and Ogg Vorbis encoders, which make their real sound files), for the test
# command and scripts/web.sh, which ask with --web; playing in the window needs none of it.
if [[ ${1:-} == --web ]]; then
    packages+=(emscripten dpkg-dev chromium firefox-esr lame vorbis-tools)
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
fi

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
offered() {
    [[ -n "$(apt-cache show --no-all-versions "$1" 2>/dev/null)" ]]
}

# clang's own runtime (libFuzzer, the sanitizers) comes in a package named after clang's major
# version: the one of the clang installed, else the default clang's, through its metapackage.
clang_major() {
    command -v clang >/dev/null && clang -dumpversion 2>/dev/null | cut -d. -f1
}
clang_runtime() {
    local major
    major="$(clang_major || true)"
    if [[ -n $major ]] && { installed "libclang-rt-$major-dev" || offered "libclang-rt-$major-dev"; }; then
        echo "libclang-rt-$major-dev"
    else
        echo libclang-rt-dev
    fi
}

missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
runtime_major="$(clang_major || true)"
if [[ -z $runtime_major ]] || ! installed "libclang-rt-$runtime_major-dev"; then
    missing+=(clang-runtime)
fi
# Any JDK does for the JVM bridge's tests; without one, the release's default.
command -v javac >/dev/null || missing+=(default-jdk-headless)

if ((${#missing[@]})); then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update
    # The runtime's name is known once the package lists are.
    for i in "${!missing[@]}"; do
        [[ ${missing[$i]} == clang-runtime ]] && missing[i]="$(clang_runtime)"
    done
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
