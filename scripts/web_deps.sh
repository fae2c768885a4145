#!/usr/bin/env bash
# Builds the libraries the web build links (zlib, libpng, pugixml, SDL2, SDL2_mixer, and
# libmpg123 where Debian's SDL2_mixer source has no MP3 decoder of its own) for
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
        # apt-get fails on a missing upstream signature too, which dpkg-source can do without:
        # the source is there when dpkg-source unpacks it.
        if (cd "$dir" && { apt-get -o Dir::Etc::sourcelist="$entry" "${apt_base[@]}" source -qq \
                --download-only "$1=$2" >&2 || true; } && ls ./*.dsc >/dev/null 2>&1 &&
                dpkg-source --no-check -x ./*.dsc tree >&2); then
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
resolve() {  # resolve PACKAGE: its version and unpacked tree appended to versions and trees
    local listed v chosen=
    mapfile -t listed < <(listed_versions "$1")
    ((${#listed[@]})) || { echo "web deps: no source package $1 in the machine's Debian archive" >&2; exit 1; }
    for v in "${listed[@]}"; do
        if unpack "$1" "$v"; then chosen=$v; break; fi
        echo "web deps: no archive serves $1 $v; trying the next version listed" >&2
    done
    [ -n "$chosen" ] || { echo "web deps: the archive serves no version of $1 (listed: ${listed[*]})" >&2; exit 1; }
    versions+=("$1=$chosen")
    trees+=("$src/$1/$chosen/tree")
}
for p in "${packages[@]}"; do resolve "$p"; done
# MP3: SDL2_mixer's own decoder where its Debian source keeps one (dr_mp3 in 2.6; Debian takes
# minimp3 out of 2.8), else libmpg123 from Debian's mpg123.
mixer=${trees[4]}
mp3=mpg123
for f in src/codecs/music_drmp3.c src/codecs/minimp3/minimp3.h; do [ -f "$mixer/$f" ] && mp3=own; done
[ "$mp3" = own ] || resolve mpg123
[ -f "$mixer/src/codecs/stb_vorbis/stb_vorbis.h" ] ||
    { echo "web deps: SDL2_mixer's source has no stb_vorbis" >&2; exit 1; }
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

mixer_libs=
if [ "$mp3" = mpg123 ]; then
    # Only the decoding library; generic C code, no output modules, no network, nothing printed
    # (the reason of a refusal reaches the game through the mixer). The copy keeps
    # the unpacked times, or make would want autotools to regenerate the build files.
    rm -rf "$bld/mpg123" && cp -a "${trees[5]}" "$bld/mpg123"
    (cd "$bld/mpg123" && touch aclocal.m4 && sleep 1 && touch configure &&
         find . \( -name Makefile.in -o -name config.h.in \) -exec touch {} + &&
         emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared \
             --enable-static --disable-dependency-tracking --with-cpu=generic_fpu \
             --disable-modules --disable-network --disable-messages --with-audio=dummy \
             --with-default-audio=dummy >&2 &&
         emmake make -j"$jobs" src/libmpg123/libmpg123.la >&2 &&
         emmake make install-libLTLIBRARIES install-nodist_includeHEADERS install-includeHEADERS \
             install-pkgconfigDATA >&2)
    mixer_libs=" -lmpg123"
fi

# SDL2_mixer: WAV, MP3 and Ogg Vorbis (stb_vorbis, in its own source); every other format is
# off, those a release adds too (WavPack, game music), and nothing is fetched from elsewhere.
cmake_lib "$mixer" "$bld/sdl2_mixer" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MINIMP3=$([ "$mp3" = own ] && echo ON || echo OFF) \
    -DSDL2MIXER_MP3_MPG123=$([ "$mp3" = mpg123 ] && echo ON || echo OFF) \
    -DSDL2MIXER_MP3_MPG123_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# Ours, whatever its build installs: a static mixer links its decoders' libraries too.
cat >"$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: $(echo "${versions[4]#*=}" | sed "s/[+-].*//")
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer$mixer_libs
Cflags: -I\${includedir}/SDL2
PC

rm -rf "$bld"
touch "$prefix/.complete"
echo "$prefix"
