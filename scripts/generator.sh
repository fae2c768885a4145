# Sourced by the scripts that configure a build folder. CMake cannot switch a folder's
# generator in place: a folder made by another one (the presets' Ninja, or Make where Ninja is
# missing) loses its cache and is configured afresh; ccache keeps the rebuild cheap.
forget_other_generator() {
    local cache=$1/CMakeCache.txt
    [[ -f $cache ]] || return 0
    grep -qx "CMAKE_GENERATOR:INTERNAL=$2" "$cache" && return 0
    rm -rf "$cache" "$1/CMakeFiles"
}

# Ninja where it is installed, else Make: for the build folders configured without a preset.
build_generator() {
    if command -v ninja >/dev/null; then echo Ninja; else echo "Unix Makefiles"; fi
}
