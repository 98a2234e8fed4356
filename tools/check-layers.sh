#!/bin/sh
# Fails when a folder includes one it may not (the layers, lowest first), when two files include each
# other (directly or round a longer circle), when the program reaches the platform other than through
# platform/platform.h, when SDL, Emscripten or libpng is used outside its one folder, when fuzz/ or bench/
# reach into the tests other than through tests/support/, or when the program or a program's main reaches
# a file other than through the file module (kit/files*.cpp) or the platform, when code other than the file
# module reaches the file system's calls (platform/files/file_system.h), or when the program includes a
# header of the system's own calls.
cd "$(dirname "$0")/.." || exit 1

# Each room (a folder of the product) and the rooms it may include besides itself, lowest first: the
# platform's own rooms, the seam with its shared half, the backends, the program, the programs' mains.
# The table has no circles, so neither can the includes between rooms.
LAYERS='
platform/keys
platform/characters
platform/sound
platform/screen     platform/characters
platform            platform/keys platform/screen
platform/pictures   platform platform/screen platform/characters
platform/files      platform
platform/speech     platform/keys platform/characters platform/screen
platform/headless   platform platform/keys platform/screen platform/pictures platform/speech platform/files
platform/sdl        platform platform/keys platform/characters platform/screen platform/pictures platform/sound platform/files
platform/web        platform platform/keys platform/characters platform/screen platform/sound platform/speech
platform/windows    platform
platform/desktop
kit                 platform
screen              platform kit
game                platform kit screen
scores              platform kit screen
info                platform kit screen game
editor              platform kit screen game
replay              platform kit screen game scores
shell               platform kit screen game scores info editor replay
programs            platform platform/keys platform/characters platform/screen platform/pictures platform/speech platform/headless platform/sdl platform/web platform/windows platform/desktop kit screen game scores info editor replay shell
'
# The program above the platform: of the platform it sees the seam alone.
PROGRAM='kit screen game scores info editor replay shell'
SEAM=platform/platform.h
# The file system's calls, one implementation for each system: the file module's parts alone include them.
FILE_SEAM=platform/files/file_system.h
FILE_MODULE_PARTS='kit/files_*'
# The system's own calls, which the program makes only through the platform.
SYSTEM_HEADERS='unistd\.h|fcntl\.h|dirent\.h|signal\.h|sys/|windows\.h|io\.h'

# The folder a source file or an included path belongs to.
room() {
    case "$1" in
        platform/*/*|tests/*/*) echo "$1" | cut -d/ -f1-2 ;;
        *) echo "$1" | cut -d/ -f1 ;;
    esac
}

allowed() {  # allowed FROM TO
    [ "$1" = "$2" ] && return 0
    echo "$LAYERS" | awk -v from="$1" -v to="$2" '$1 == from { for (i = 2; i <= NF; i++) if ($i == to) found = 1 } END { exit !found }'
}

known() {
    echo "$LAYERS" | awk -v name="$1" '$1 == name { found = 1 } END { exit !found }'
}

inProgram() {
    case " $PROGRAM " in *" $1 "*) return 0 ;; esac
    return 1
}

quotedIncludes() {
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$1"
}

# Lines "FROM TO" for tsort: the file (without .h or .cpp) and each file it includes, itself left out.
includeEdges() {  # includeEdges FILE
    for include in $(quotedIncludes "$1"); do
        [ "${include%.*}" = "${1%.*}" ] || echo "${1%.*} ${include%.*}"
    done
}

edges=$(mktemp)
status=0
fail() {
    echo "$1"
    status=1
}

# The includes of a folder of the program or the platform.
checkLayered() {  # checkLayered FILE FROM
    for include in $(quotedIncludes "$1"); do
        to=$(room "$include")
        if ! known "$to"; then
            fail "$1 includes $include: the program includes nothing outside its own folders"
        elif inProgram "$2" && [ "$include" = "$FILE_SEAM" ]; then
            # shellcheck disable=SC2254
            case "$1" in $FILE_MODULE_PARTS) ;; *) fail "$1 includes $include: only the file module's parts ($FILE_MODULE_PARTS) reach the file system" ;; esac
        elif inProgram "$2" && [ "${to%%/*}" = platform ] && [ "$include" != "$SEAM" ]; then
            fail "$1 includes $include: the program reaches the platform through $SEAM alone"
        elif ! allowed "$2" "$to"; then
            fail "$1 includes $include: $2 may not include $to"
        fi
    done
}

# The includes of the fuzzers and the benchmarks: of the tests, only the shared support folder.
checkSupportOnly() {  # checkSupportOnly FILE
    for include in $(quotedIncludes "$1"); do
        case "$include" in
            tests/support/*) ;;
            tests/*) fail "$1 includes $include: fuzz/ and bench/ reach the tests only through tests/support/" ;;
        esac
    done
}

# A system library included outside the one folder it belongs to.
checkFence() {  # checkFence FILE FROM PATTERN HOME NAME
    [ "$2" = "$4" ] && return
    if grep -q -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($3)" "$1"; then
        fail "$1 includes $5, which belongs in $4/ alone"
    fi
}

for file in $(git ls-files '*.cpp' '*.h'); do
    from=$(room "$file")
    checkFence "$file" "$from" 'SDL' platform/sdl SDL
    checkFence "$file" "$from" 'emscripten' platform/web Emscripten
    checkFence "$file" "$from" 'png\.h|libpng' platform/pictures libpng
    case "$from" in
        tests|tests/*|tools) continue ;;
        fuzz|bench) checkSupportOnly "$file"; continue ;;
    esac
    if inProgram "$from" && grep -q -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($SYSTEM_HEADERS)" "$file"; then
        fail "$file includes a header of the system's calls: the program makes them through the platform"
    fi
    if known "$from"; then
        checkLayered "$file" "$from"
        includeEdges "$file" >> "$edges"
    else
        fail "$file: folder $from is not in the layer table"
    fi
done

# Circles of files: a header and its source count as one file, and tsort names the files of any circle.
circles=$(tsort "$edges" 2>&1 >/dev/null | sed -n 's/^tsort: \([^:]*\)$/\1/p' | tr '\n' ' ')
[ -n "$circles" ] && fail "these files include each other round a circle: $circles"
rm -f "$edges"

# Opening, renaming, removing or listing files, outside the file module (kit/files.cpp and its parts
# kit/files_*.cpp) and the platform, in the program and the programs' mains.
FILE_ACCESS='(^|[^_[:alnum:]:])(open|openat|creat|fopen|freopen|remove|rename|unlink|opendir|mkstemp|tmpfile|mkfifo)[[:space:]]*\(|::(open|openat|creat|remove|rename|unlink|opendir|mkfifo)[[:space:]]*\(|std::(remove|rename|fopen)[[:space:]]*\(|fstream|<filesystem>|std::filesystem'
for file in $(git ls-files 'kit/*' 'screen/*' 'game/*' 'scores/*' 'info/*' 'editor/*' 'replay/*' 'shell/*' 'programs/*'); do
    case "$file" in kit/files.cpp|kit/files_*.cpp) continue ;; esac
    case "$file" in *.cpp|*.h) ;; *) continue ;; esac
    if grep -n -E "$FILE_ACCESS" "$file" | grep -v -E '^[0-9]+:[[:space:]]*//'; then
        fail "$file reaches files itself: every file access goes through kit/files.h"
    fi
done
[ $status -eq 0 ] && echo "layers: ok"
exit $status
