#!/bin/sh
# Fails when a folder includes one it may not (the layers of tools/layers.txt, lowest first), when HACKING.md's
# table of the layers says otherwise than tools/layers.txt, when two files include each
# other (directly or round a longer circle), when the program reaches the platform other than through
# platform/platform.h, when SDL, Emscripten or libpng is used outside its one folder, when fuzz/ or bench/
# reach into the tests other than through tests/support/, or when the program or a program's main reaches
# a file other than through the file module (kit/files_*.cpp) or the platform, when code other than the file
# module reaches the file system's calls (platform/files/file_system.h), or when the program includes a
# header of the system's own calls, or when CLI11 is used outside the programs' one command-line reader.
cd "$(dirname "$0")/.." || exit 1

# Each room (a folder of the product) and the rooms it may include besides itself, lowest first, one room a
# line: the layer table, tools/layers.txt, without its comments.
LAYER_TABLE=tools/layers.txt
LAYERS=$(sed -e 's/#.*//' -e 's/[[:space:]][[:space:]]*/ /g' -e 's/^ //' -e 's/ $//' -e '/^$/d' "$LAYER_TABLE" 2>/dev/null)
# The same table in the newcomer's notes: HACKING.md's rows, each its room and what it may include.
NOTES=HACKING.md
NOTES_HEADER='| room | may include | holds |'
# The program above the platform: of the platform it sees the seam alone.
PROGRAM='kit screen game scores info editor replay shell'
SEAM=platform/platform.h
# The one file that reads command lines with CLI11.
COMMAND_LINE_READER=programs/command_line.cpp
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

# The rows of the notes' table of the layers, as the layer table writes them ("-" for none): the lines after
# its header up to the first that is no row of it, the line under the header left out.
notedLayers() {
    awk -F'|' -v header="$NOTES_HEADER" '
        $0 == header { inTable = 1; next }
        inTable && !/^\|/ { exit }
        inTable && $2 !~ /^ *-+ *$/ { rooms = $3; if (rooms ~ /^ *- *$/) rooms = ""; print $2 " " rooms }' "$NOTES" 2>/dev/null |
        sed -e 's/[[:space:]][[:space:]]*/ /g' -e 's/^ //' -e 's/ $//'
}

[ -n "$LAYERS" ] || fail "$LAYER_TABLE is missing or holds no room"
if [ "$(notedLayers)" != "$LAYERS" ]; then
    fail "$NOTES's table of the layers says otherwise than $LAYER_TABLE (< the notes, > the table):"
    noted=$(mktemp)
    notedLayers > "$noted"
    printf '%s\n' "$LAYERS" | diff "$noted" - | grep '^[<>]'
    rm -f "$noted"
fi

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
    if [ "$file" != "$COMMAND_LINE_READER" ] && grep -q -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]CLI/' "$file"; then
        fail "$file includes CLI11, which belongs in $COMMAND_LINE_READER alone"
    fi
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

# Opening, renaming, removing or listing files, outside the file module (its parts kit/files_*.cpp) and the
# platform, in the program and the programs' mains.
FILE_ACCESS='(^|[^_[:alnum:]:])(open|openat|creat|fopen|freopen|remove|rename|unlink|opendir|mkstemp|tmpfile|mkfifo)[[:space:]]*\(|::(open|openat|creat|remove|rename|unlink|opendir|mkfifo)[[:space:]]*\(|std::(remove|rename|fopen)[[:space:]]*\(|fstream|<filesystem>|std::filesystem'
for file in $(git ls-files 'kit/*' 'screen/*' 'game/*' 'scores/*' 'info/*' 'editor/*' 'replay/*' 'shell/*' 'programs/*'); do
    # shellcheck disable=SC2254
    case "$file" in $FILE_MODULE_PARTS) continue ;; esac
    case "$file" in *.cpp|*.h) ;; *) continue ;; esac
    if grep -n -E "$FILE_ACCESS" "$file" | grep -v -E '^[0-9]+:[[:space:]]*//'; then
        fail "$file reaches files itself: every file access goes through kit/files.h"
    fi
done
[ $status -eq 0 ] && echo "layers: ok"
exit $status
