#!/usr/bin/env bash
# Builds the game for the web and serves it: installs what is missing, builds the libraries from
# Debian's sources (scripts/web_deps.sh, cached), packs a native build's generated assets, puts
# the page together in build/web and serves that folder.
#
#   scripts/web.sh                 serve on http://127.0.0.1:8080/
#   scripts/web.sh --lan           serve on the machine's network address (a phone on the same
#                                  network opens the printed address)
#   scripts/web.sh --port N        another port
#   scripts/web.sh --build-only    build into build/web and exit
#   --native-preset NAME           the native build whose assets are packed (default dev)
#   --assets DIR                   real pictures and sounds, packed over the generated ones
#                                  (a file in DIR wins over the generated file of its name)
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
source scripts/generator.sh

build_only=0 lan=0 port=8080 native=dev real=
while (($#)); do
    case $1 in
        --build-only) build_only=1 ;;
        --lan) lan=1 ;;
        --port) port=${2:?--port needs a number}; shift ;;
        --native-preset) native=${2:?--native-preset needs a preset}; shift ;;
        --assets) real=${2:?--assets needs a folder}; shift
                  [[ $real == /* ]] || real=$caller/$real
                  [ -d "$real" ] || { echo "web.sh: --assets: '$real' is not a folder" >&2; exit 2; } ;;
        -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

scripts/deps.sh --web
jobs=${WEB_JOBS:-$(nproc)}

# The placeholder assets come from the native asset generator.
forget_other_generator "build/$native" Ninja
cmake --preset "$native" >/dev/null
cmake --build --preset "$native" -j"$jobs" --target quillane_assets
assets=$PWD/build/$native/assets
if [ -n "$real" ]; then
    # The generated files with the real ones over them, restaged only when either changes.
    staged=$PWD/build/web-assets
    source_id=$( (stat -c '%n %Y' "$assets/.generated"
                 cd "$real" && find -L . -type f -printf '%P %s %T@\n' | sort) | sha256sum)
    if [ ! -f "$staged/.generated" ] || [ "$(cat "$staged.source" 2>/dev/null)" != "$source_id" ]; then
        rm -rf "$staged" && cp -a "$assets" "$staged" && cp -rL "$real/." "$staged/"
        touch "$staged/.generated"
        echo "$source_id" >"$staged.source"
    fi
    assets=$staged
fi

# Emscripten's tools load Debian's node modules (acorn), wherever node itself came from.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
prefix=$(WEB_JOBS=$jobs scripts/web_deps.sh | tail -n 1)
out=$PWD/build/web
# Only the prefix: the machine's own SDL must not be found.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH= EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
generator=$(build_generator)
forget_other_generator build/web-cmake "$generator"
emcmake cmake -S . -B build/web-cmake -G "$generator" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=node \
    -DQUILLANE_WEB_ASSETS="$assets" -DQUILLANE_WEB_OUT="$out" >/dev/null
cmake --build build/web-cmake -j"$jobs" --target quillane_web quillane_page
# The scripted player's scripts, for ?script=NAME.
mkdir -p "$out/scripts"
cp tests/scripts/*.qs "$out/scripts/"
cp -r tests/scripts/include "$out/scripts/"
echo "web build: $out"
((build_only)) && exit 0

host=127.0.0.1
if ((lan)); then
    host=$(ip -4 route get 1.1.1.1 2>/dev/null | awk '{ for (i = 1; i < NF; i++) if ($i == "src") print $(i + 1) }')
    host=${host:-$(hostname -I | awk '{ print $1 }')}
fi
exec node scripts/web_serve.mjs --root "$out" --host "$host" --port "$port"
