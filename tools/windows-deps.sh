#!/bin/sh
# Builds the Windows libraries the game links, from Debian's own source packages, with MinGW-w64: zlib and
# libpng static, SDL2 as SDL2.dll with only the subsystems the game uses. Each goes into a cache outside
# the clone, in a folder named after its version and this recipe, so a second build finds it there. Prints
# the three install prefixes, separated by ";", as platform/windows/mingw-w64.cmake takes them.
# Usage: tools/windows-deps.sh [JOBS]
#
# SDL2 is the version of Debian's libsdl2-dev; zlib and libpng are those of zlib1g-dev and libpng-dev, or,
# when the archive no longer serves that source, the newest version of it that it does serve.
set -eu
# apt's answers are read in its own words, not in a translation.
export LC_ALL=C
here="$(cd "$(dirname "$0")" && pwd)"
source="$(dirname "$here")"
jobs="${1:-$(nproc 2>/dev/null || echo 2)}"
toolchain="$source/platform/windows/mingw-w64.cmake"
triple=x86_64-w64-mingw32

case "${XDG_CACHE_HOME:-}" in
    /*) cache="$XDG_CACHE_HOME" ;;
    *) cache="${HOME:?neither XDG_CACHE_HOME nor HOME is set}/.cache" ;;
esac
cache="$cache/kestrano/win64-deps"
mkdir -p "$cache/resolved"
# What a build that was killed left: its unpacked sources and its half-built prefix. A build at work
# touches its folders within minutes; one left for an hour is gone.
find "$cache" -mindepth 1 -maxdepth 1 \( -name 'fetch.*' -o -name '*.part.*' \) -mmin +60 -exec rm -rf {} +

say() { echo "windows-deps: $*" >&2; }
fail() { say "$*"; exit 1; }

# This recipe and the compiler: a change to either builds everything again.
recipe=$( (cat "$0" "$toolchain"; "$triple-gcc-posix" --version) | sha256sum | cut -c1-12)

# The source package and its version behind the version apt would install of a binary package.
source_of() {  # source_of BINARY -> "SOURCE VERSION"
    version=$(apt-cache policy "$1" | awk '/Candidate:/ { print $2 }')
    [ -n "$version" ] && [ "$version" != "(none)" ] || fail "apt knows no package $1"
    apt-cache show "$1=$version" | awk -v binary="$1" -v version="$version" '
        /^Source:/ { name = $2; if ($3 != "") { source_version = $3; gsub(/[()]/, "", source_version) } }
        /^$/ { exit }
        END { print (name != "" ? name : binary), (source_version != "" ? source_version : version) }'
}

# Every version of a source package that the source index lists, the newest first.
versions_of() {  # versions_of SOURCE
    sorted=""
    for v in $(apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -u); do
        placed="" next=""
        for s in $sorted; do
            if [ -z "$placed" ] && dpkg --compare-versions "$v" gt "$s"; then next="$next $v" placed=1; fi
            next="$next $s"
        done
        [ -n "$placed" ] || next="$next $v"
        sorted="$next"
    done
    echo "$sorted"
}

# Fetches and unpacks one version of a source package into a new folder; false when the archive has it
# not. The folder holding the unpacked tree is printed.
fetch() {  # fetch SOURCE VERSION
    dir=$(mktemp -d "$cache/fetch.XXXXXX")
    trap 'rm -rf "$dir"; exit 130' INT TERM
    if (cd "$dir" && apt-get source --only-source "$1=$2" >"$dir/apt.log" 2>&1); then
        echo "$dir"
        return 0
    fi
    say "the archive does not give $1 $2: $(grep -E '^E:' "$dir/apt.log" | head -n 1)"
    rm -rf "$dir"
    return 1
}

# The unpacked tree in a fetch folder.
tree_of() { find "$1" -mindepth 1 -maxdepth 1 -type d | head -n 1; }

cmake_configure() {  # cmake_configure SOURCE_TREE BUILD_DIR PREFIX [OPTIONS...]
    configure_tree="$1" configure_build="$2" configure_prefix="$3"
    shift 3
    cmake -S "$configure_tree" -B "$configure_build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$configure_prefix" "$@" >"$configure_build.log" 2>&1 ||
        { cat "$configure_build.log" >&2; return 1; }
}

build_zlib() {  # build_zlib TREE PREFIX
    cmake_configure "$1" "$1/build" "$2" || return 1
    cmake --build "$1/build" -j "$jobs" --target zlibstatic >>"$1/build.log" 2>&1 || { cat "$1/build.log" >&2; return 1; }
    mkdir -p "$2/include" "$2/lib"
    cp "$1/zlib.h" "$1/build/zconf.h" "$2/include/"
    cp "$1/build/libzlibstatic.a" "$2/lib/libz.a"
}

build_libpng() {  # build_libpng TREE PREFIX
    cmake_configure "$1" "$1/build" "$2" -DKESTRANO_WIN64_DEPS="$zlib_prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
        -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF || return 1
    cmake --build "$1/build" -j "$jobs" --target install >>"$1/build.log" 2>&1 || { cat "$1/build.log" >&2; return 1; }
}

# The game uses SDL's video with its software renderer, events, audio for the bell, and the joystick and
# game controller parts for gamepads, with the threads, timers and library loading these need. The disk
# audio driver stays for the bell's test, which reads the bell's samples from a file.
SDL_LEFT_OUT='HAPTIC POWER FILESYSTEM SENSOR LOCALE MISC RENDER_D3D OPENGL OPENGLES VULKAN OFFSCREEN TEST'

build_libsdl2() {  # build_libsdl2 TREE PREFIX
    options=""
    for left_out in $SDL_LEFT_OUT; do options="$options -DSDL_$left_out=OFF"; done
    # shellcheck disable=SC2086
    cmake_configure "$1" "$1/build" "$2" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL2_DISABLE_UNINSTALL=ON -DSDL_CCACHE=OFF $options || return 1
    cmake --build "$1/build" -j "$jobs" --target install >>"$1/build.log" 2>&1 || { cat "$1/build.log" >&2; return 1; }
    "$triple-strip" --strip-unneeded "$2/bin/SDL2.dll"
}

# The prefix of one library, built when the cache lacks it. Only the wanted version will do for SDL2
# (the Linux window's own); for the others an older one the archive still serves will.
prefix_of() {  # prefix_of BINARY_PACKAGE BUILD_FUNCTION STRICT
    dir="" part=""
    trap 'rm -rf "$dir" "$part"; exit 130' INT TERM
    wanted=$(source_of "$1") || exit 1
    name="${wanted% *}" wanted="${wanted#* }"
    resolved="$cache/resolved/${name}_${wanted#*:}"
    if [ -f "$resolved" ] && [ -d "$cache/$name-$(cat "$resolved")-$recipe" ]; then
        echo "$cache/$name-$(cat "$resolved")-$recipe"
        return 0
    fi
    "$here/add-deb-src.sh" >&2
    if [ "$3" = strict ]; then candidates="$wanted"; else candidates="$wanted $(versions_of "$name" | tr ' ' '\n' | grep -v -x -F "$wanted")"; fi
    for version in $candidates; do
        prefix="$cache/$name-${version#*:}-$recipe"
        if [ ! -d "$prefix" ]; then
            dir=$(fetch "$name" "$version") || continue
            say "building $name $version for Windows"
            part="$prefix.part.$$"
            "$2" "$(tree_of "$dir")" "$part" || { rm -rf "$dir" "$part"; fail "$name $version did not build"; }
            rm -rf "$dir"
            # Another build that finished first has put the same in place.
            mv -T "$part" "$prefix" 2>/dev/null || rm -rf "$part"
        fi
        echo "${version#*:}" >"$resolved"
        echo "$prefix"
        return 0
    done
    fail "no version of $name could be fetched (wanted $wanted)"
}

zlib_prefix=$(prefix_of zlib1g-dev build_zlib any)
png_prefix=$(prefix_of libpng-dev build_libpng any)
sdl_prefix=$(prefix_of libsdl2-dev build_libsdl2 strict)
echo "$sdl_prefix;$png_prefix;$zlib_prefix"
