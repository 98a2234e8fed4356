#!/bin/sh
# Tests of tools/check-layers.sh: each case is one file added to a small tree that passes, and what the
# check must say about it ("ok" when it must pass). Usage: layers_test.sh SOURCE_DIR.
set -u
source=$1
. "$(dirname "$0")/support/test_lib.sh"
begin_checks

# A tree that passes: a seam, a room of the platform, a backend, two program folders, a program's main,
# a test helper, a fuzzer and a benchmark.
base() {
    rm -rf "$t/tree"
    mkdir -p "$t/tree/tools" "$t/tree/platform/sdl" "$t/tree/platform/pictures" "$t/tree/kit" "$t/tree/game" \
        "$t/tree/programs" "$t/tree/tests/support" "$t/tree/fuzz" "$t/tree/bench"
    cp "$source/tools/check-layers.sh" "$source/tools/layers.txt" "$t/tree/tools/"
    notes > "$t/tree/HACKING.md"
    printf '#pragma once\n' > "$t/tree/platform/platform.h"
    printf '#include "platform/platform.h"\n#include <png.h>\n' > "$t/tree/platform/pictures/png_file.cpp"
    printf '#include <SDL.h>\n#include "platform/platform.h"\n' > "$t/tree/platform/sdl/sdl_window.cpp"
    printf '#include "platform/platform.h"\n#include "kit/numbers.h"\n' > "$t/tree/kit/keys.cpp"
    printf '#include "kit/keys.h"\n#include "platform/platform.h"\n' > "$t/tree/game/moves.cpp"
    printf '#include "game/moves.h"\n#include "platform/sdl/sdl_window.h"\n' > "$t/tree/programs/main.cpp"
    printf '#include "game/moves.h"\n' > "$t/tree/tests/support/helper.h"
    printf '#include "tests/support/helper.h"\n#include "platform/sdl/sdl_window.h"\n' > "$t/tree/tests/test_a.cpp"
    printf '#include "tests/support/helper.h"\n#include "platform/headless/headless.h"\n' > "$t/tree/fuzz/f.cpp"
    printf '#include "tests/support/helper.h"\n' > "$t/tree/bench/b.cpp"
}

# Notes whose table of the layers agrees with the layer table, each row holding "things".
notes() {
    printf '# Notes\n\n| room | may include | holds |\n| --- | --- | --- |\n'
    sed -e '/^#/d' -e '/^$/d' "$source/tools/layers.txt" | while read -r room rooms; do
        printf '| %s | %s | things |\n' "$room" "${rooms:--}"
    done
    printf '\nThe end.\n'
}

# checkTree WHAT WANTED: the check of the tree as it now is says WANTED ("ok": passes) for WHAT was done to it.
checkTree() {
    (cd "$t/tree" && git init -q && git add -A)
    out=$(sh "$t/tree/tools/check-layers.sh" 2>&1)
    code=$?
    case "$2" in
        ok) [ $code -eq 0 ] && [ "$out" = "layers: ok" ] || fail "$1 should pass: $out" ;;
        *) [ $code -ne 0 ] && echo "$out" | grep -q -F "$2" || fail "$1 should give \"$2\": $out" ;;
    esac
}

# expectNotes SED_SCRIPT WANTED: the check of the base tree with the notes edited by SED_SCRIPT says WANTED.
expectNotes() {
    base
    sed -i "$1" "$t/tree/HACKING.md"
    checkTree "notes edited by $1" "$2"
}

# expect FILE CONTENT WANTED: the check of the base tree with FILE added says WANTED.
expect() {
    base
    mkdir -p "$(dirname "$t/tree/$1")"
    printf '%s\n' "$2" > "$t/tree/$1"
    checkTree "$1 ($2)" "$3"
}

expect kit/digits.cpp '#include "kit/keys.h"' ok
expect sound/beep.cpp '#include "kit/keys.h"' "folder sound is not in the layer table"
expect kit/numbers.cpp '#include "game/moves.h"' "kit may not include game"
expect game/board.cpp '#include "platform/screen/screen_state.h"' "the program reaches the platform through platform/platform.h alone"
expect kit/numbers.cpp '#include "platform/sdl/sdl_window.h"' "the program reaches the platform through platform/platform.h alone"
expect platform/keys/queue.cpp '#include "platform/sdl/sdl_window.h"' "platform/keys may not include platform/sdl"
expect platform/keys/queue.cpp '#include "platform/screen/frame.h"' "platform/keys may not include platform/screen"
expect platform/screen/frame.cpp '#include "platform/pictures/screen_image.h"' "platform/screen may not include platform/pictures"
expect platform/screen/frame.cpp '#include "platform/characters/vga_font.h"' ok
expect platform/lights/lamp.cpp '#include "platform/platform.h"' "folder platform/lights is not in the layer table"
expect game/moves.h '#include "programs/main.h"' "game may not include programs"
expect programs/main.h '#include "shell/program.h"' ok
expect game/board.cpp '#include "tests/support/helper.h"' "the program includes nothing outside its own folders"
expect platform/screen/palette.cpp '#include "platform/screen/screen_state.h"' ok
expect kit/numbers.cpp '#include "kit/numbers.h"' ok
expect kit/numbers.h '#include "kit/keys.h"' "these files include each other round a circle: "
expect kit/numbers.cpp '#include "kit/keys.h"' "these files include each other round a circle: "
expect kit/keys.h '#include "kit/keys.h"' ok
expect kit/bell.cpp '#include <SDL2/SDL.h>' "includes SDL, which belongs in platform/sdl/ alone"
expect tools/main.cpp '#include "SDL.h"' "includes SDL, which belongs in platform/sdl/ alone"
expect platform/web/page.cpp '#include <emscripten.h>' ok
expect platform/web_clock.cpp '#include <emscripten/html5.h>' "includes Emscripten, which belongs in platform/web/ alone"
expect tests/test_b.cpp '#include <png.h>' "includes libpng, which belongs in platform/pictures/ alone"
expect programs/command_line.cpp '#include <CLI/CLI.hpp>' ok
expect programs/kestrano_main.cpp '#include <CLI/CLI.hpp>' "includes CLI11, which belongs in programs/command_line.cpp alone"
expect platform/sdl/shot.cpp '#include <png.h>' "includes libpng, which belongs in platform/pictures/ alone"
expect fuzz/g.cpp '#include "tests/test_support.h"' "fuzz/ and bench/ reach the tests only through tests/support/"
expect bench/c.cpp '#include "tests/sdl/keys.h"' "fuzz/ and bench/ reach the tests only through tests/support/"
expect game/save.cpp '    std::FILE* f = std::fopen(name, "wb");' "reaches files itself"
expect kit/files_lock.cpp '    int fd = ::open(name, O_RDWR);' ok
expect programs/level.cpp '    std::ifstream in(path, std::ios::binary);' "reaches files itself"
expect kit/files_read.cpp '#include "platform/files/file_system.h"' ok
expect game/board.cpp '#include "platform/files/file_system.h"' "only the file module's parts (kit/files_*) reach the file system"
expect kit/files.h '#include "platform/files/file_system.h"' "only the file module's parts (kit/files_*) reach the file system"
expect kit/files_read.cpp '#include <unistd.h>' "includes a header of the system's calls"
expect shell/program.cpp '#include <windows.h>' "includes a header of the system's calls"
expect platform/files/file_system_posix.cpp '#include <sys/stat.h>' ok

# The notes' table of the layers row for row as the layer table: what a room holds is free, a room or a
# room it may include is not.
differs="HACKING.md's table of the layers says otherwise than tools/layers.txt"
expectNotes 's/| things |$/| other things, said otherwise |/' ok
expectNotes 's/^| kit | platform |/|  kit  |   platform   |/' ok
expectNotes '$a | a row of another table | kit | more |' ok
expectNotes '/^| platform\/speech /d' "$differs"
expectNotes 's/^| game | platform kit screen |/| game | platform kit |/' "$differs"
expectNotes 's/^| game | platform kit screen |/| game | platform kit screen editor |/' "$differs"
expectNotes 's/^| platform\/keys | - |/| platform\/keys | platform |/' "$differs"
expectNotes 's/^| shell |/| shell\/ |/' "$differs"
expectNotes 's/^| room | may include | holds |$/| room | holds |/' "$differs"
expectNotes '/^| programs /a | extras | kit | more |' "$differs"

end_checks "layer check: all cases pass"
