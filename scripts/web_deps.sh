#!/usr/bin/env bash
# Builds the libraries the web build links (zlib, libpng, pugixml, SDL2, SDL2_mixer) for
# WebAssembly with Emscripten, from Debian's own source packages: Emscripten's ports download
# from elsewhere and are not used. The result is an install prefix in the user's cache
# ($QUILLANE_WEB_DEPS, else $XDG_CACHE_HOME/quillane/web-deps, else ~/.cache/quillane/web-deps),
# one per set of package versions, so a second build (of any checkout) is quick. Prints the
# prefix on its last line.
#
# apt-get source reads a private deb-src list made from the machine's own Debian entries; the
# system's apt set-up is not changed. Each package is taken at the highest version the index
# lists whose files the archive serves (an index can list a version the mirror no longer has).
set -euo pipefail
shopt -s inherit_errexit
self=$(realpath "$0")
cd "$(dirname "$0")/.."
root=${QUILLANE_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/quillane/web-deps}
apt_dir=$root/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
# One build at a time in the cache: checkouts built side by side wait for each other.
exec 9>"$root/.lock"
flock 9

# deb-src twins of the machine's Debian entries, one suite a line (deb822 .sources stanzas are
# turned into lines); each line also in a list of its own, to fetch from one archive at a time.
sources=$apt_dir/sources.list
{
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n -E 's/^[[:space:]]*deb[[:space:]]+(.*\/debian(-security)?\/?[[:space:]].*)$/deb-src \1/p' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # Stanzas are separated by blank lines; an inline key (a multi-line Signed-By) is left
        # to the machine's keyrings.
        awk 'BEGIN { RS = "" }
             {
                 delete field; key = ""
                 n = split($0, lines, "\n")
                 for (i = 1; i <= n; i++) {
                     if (lines[i] ~ /^#/) continue
                     if (lines[i] ~ /^[ \t]/) { if (key == "signed-by") field[key] = ""; continue }
                     c = index(lines[i], ":"); if (!c) continue
                     key = tolower(substr(lines[i], 1, c - 1))
                     field[key] = substr(lines[i], c + 1); gsub(/^[ \t]+|[ \t]+$/, "", field[key])
                 }
                 if (field["types"] !~ /(^| )deb( |$)/ || tolower(field["enabled"]) == "no") next
                 opts = field["signed-by"] != "" ? "[signed-by=" field["signed-by"] "] " : ""
                 nu = split(field["uris"], uris, /[ \t]+/); ns = split(field["suites"], suites, /[ \t]+/)
                 for (u = 1; u <= nu; u++) {
                     if (uris[u] !~ /\/debian(-security)?\/?$/) continue
                     for (s = 1; s <= ns; s++)
                         print "deb-src " opts uris[u] " " suites[s] " " field["components"]
                 }
             }' "$f"
    done
} | awk '!seen[$0]++' >"$sources"
entries=$apt_dir/entries
rm -rf "$entries" "$apt_dir/sources.list.d" && mkdir -p "$entries"
split -l 1 -d -a 3 --additional-suffix=.list "$sources" "$entries/"
apt_base=(-o Dir::Etc::sourceparts="$entries/none"
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
          -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
apt_opts=(-o Dir::Etc::sourcelist="$sources" "${apt_base[@]}")

# Debian's source package for each library, in link order.
packages=(zlib libpng1.6 pugixml libsdl2 libsdl2-mixer)

# Refresh the source index when it is missing or older than a day.
stamp=$apt_dir/lists/.updated
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
    echo "web deps: reading the Debian source index" >&2
    apt-get "${apt_opts[@]}" update -qq >&2
    touch "$stamp"
fi

# Every version of a source package the index lists, highest first.
listed_versions() {
    local v sorted=() i
    while read -r v; do
        for ((i = 0; i < ${#sorted[@]}; i++)); do
            dpkg --compare-versions "$v" gt "${sorted[i]}" && break
        done
        sorted=("${sorted[@]:0:i}" "$v" "${sorted[@]:i}")
    done < <(apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null |
                 awk -v p="$1" '/^Package:/ { ours = ($2 == p) } ours && /^Version:/ { print $2 }' |
                 sort -u)
    printf '%s\n' "${sorted[@]}"
}
# The unpacked source of PACKAGE at VERSION, in $src/PACKAGE/VERSION/tree, from the first
# archive that lists the version and serves its files (a mirror can list a version only its
# security archive has); fails, leaving nothing behind, when none does.
src=$root/src
unpack() {
    local dir=$src/$1/$2 entry
    [ -f "$dir/.unpacked" ] && return 0
    for entry in "$entries"/*.list; do
        apt-cache -o Dir::Etc::sourcelist="$entry" "${apt_base[@]}" showsrc "$1" 2>/dev/null |
            awk -v p="$1" -v v="$2" '/^Package:/ { ours = ($2 == p) } ours && $1 == "Version:" && $2 == v { found = 1 }
                                     END { exit !found }' || continue
        rm -rf "$dir" && mkdir -p "$dir"
        if (cd "$dir" && apt-get -o Dir::Etc::sourcelist="$entry" "${apt_base[@]}" source -qq \
                --download-only "$1=$2" >&2 && dpkg-source --no-check -x ./*.dsc tree >&2); then
            # Other versions' sources are of no further use.
            find "$src/$1" -mindepth 1 -maxdepth 1 ! -name "$2" -exec rm -rf {} +
            touch "$dir/.unpacked"
            return 0
        fi
        echo "web deps: $(cut -d' ' -f2- "$entry") does not serve $1 $2" >&2
    done
    rm -rf "$dir"
    return 1
}

versions=() trees=()
for p in "${packages[@]}"; do
    mapfile -t listed < <(listed_versions "$p")
    ((${#listed[@]})) || { echo "web deps: no source package $p in the machine's Debian archive" >&2; exit 1; }
    chosen=
    for v in "${listed[@]}"; do
        if unpack "$p" "$v"; then chosen=$v; break; fi
        echo "web deps: no archive serves $p $v; trying the next version listed" >&2
    done
    [ -n "$chosen" ] || { echo "web deps: the archive serves no version of $p (listed: ${listed[*]})" >&2; exit 1; }
    versions+=("$p=$chosen")
    trees+=("$src/$p/$chosen/tree")
done
# The key covers this recipe too: a library built with other options is another prefix.
key=$(printf '%s\n' "${versions[@]}" "emcc $(emcc -dumpversion)" "$(sha256sum <"$self")" |
          sha256sum | cut -c1-16)
prefix=$root/$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

jobs=${WEB_JOBS:-6}
mkdir -p "$prefix"
printf '%s\n' "${versions[@]}" >"$prefix/versions.txt"
cmake_lib() {  # cmake_lib SOURCE BUILD [cmake args...]
    local s=$1 b=$2; shift 2
    emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >&2
    cmake --build "$b" -j"$jobs" >&2
    cmake --install "$b" >&2
}
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_PATH=$prefix/lib/pkgconfig
bld=$prefix/build

echo "web deps: building ${versions[*]}" >&2
# zlib's own configure (its CMake list wants Windows files the Debian source leaves out).
s=${trees[0]}
rm -rf "$bld/zlib" && mkdir -p "$bld" && cp -r "$s" "$bld/zlib"
(cd "$bld/zlib" && emconfigure ./configure --static --prefix="$prefix" >&2 &&
     emmake make -j"$jobs" libz.a >&2 && emmake make install >&2)

s=${trees[1]}
cmake_lib "$s" "$bld/libpng" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DM_LIBRARY=

s=${trees[2]}
cmake_lib "$s" "$bld/pugixml" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF

s=${trees[3]}
cmake_lib "$s" "$bld/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

# SDL2_mixer: WAV, MP3 and Ogg Vorbis with the decoders in its own source (dr_mp3 or minimp3 by
# release, stb_vorbis), which need no further library; every other format is off, those a
# release adds too (WavPack, game music), and none is fetched from elsewhere.
s=${trees[4]}
for decoder in src/codecs/stb_vorbis/stb_vorbis.h "src/codecs/dr_libs/dr_mp3.h|src/codecs/minimp3/minimp3.h"; do
    found=0
    for f in ${decoder//|/ }; do [ -f "$s/$f" ] && found=1; done
    ((found)) || { echo "web deps: SDL2_mixer's source has none of $decoder" >&2; exit 1; }
done
cmake_lib "$s" "$bld/sdl2_mixer" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MINIMP3=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# Its CMake build installs no pkg-config file when it builds static.
if [ ! -f "$prefix/lib/pkgconfig/SDL2_mixer.pc" ]; then
    cat >"$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: $(echo "${versions[4]#*=}" | sed "s/[+-].*//")
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
fi

rm -rf "$bld"
touch "$prefix/.complete"
echo "$prefix"
