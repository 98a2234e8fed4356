#!/bin/sh
# Fails when a folder includes one it may not (the layers, lowest first), when SDL is used outside
# platform/sdl/, or when the program reaches a file other than through kit/files.cpp or the platform.
cd "$(dirname "$0")/.." || exit 1

# Each folder of the program and the folders it may include besides itself.
# The table has no circles, so neither can the includes.
LAYERS='
platform
platform/sdl        platform
platform/headless   platform
platform/web        platform
kit                 platform
screen              platform kit
game                platform kit screen
scores              platform kit screen
info                platform kit screen game
editor              platform kit screen game
shell               platform kit screen game scores info editor
'

# The folder a source file or an included path belongs to.
room() {
    case "$1" in
        platform/*/*) echo "$1" | cut -d/ -f1-2 ;;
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

status=0
for file in $(git ls-files '*.cpp' '*.h'); do
    from=$(room "$file")
    case "$from" in tests|bench|tools|fuzz) continue ;; esac
    if ! known "$from"; then
        echo "$file: folder $from is not in the layer table"
        status=1
        continue
    fi
    for include in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
        to=$(room "$include")
        known "$to" || continue
        if ! allowed "$from" "$to"; then
            echo "$file includes $include: $from may not include $to"
            status=1
        fi
    done
    if [ "$from" != platform/sdl ] && grep -q -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' "$file"; then
        echo "$file includes SDL, which belongs in platform/sdl/ alone"
        status=1
    fi
done

# Opening, renaming, removing or listing files, outside the file module (kit/files.cpp and its parts
# kit/files_*.cpp) and the platform.
FILE_ACCESS='(^|[^_[:alnum:]:])(open|openat|creat|fopen|freopen|remove|rename|unlink|opendir|mkstemp|tmpfile|mkfifo)[[:space:]]*\(|::(open|openat|creat|remove|rename|unlink|opendir|mkfifo)[[:space:]]*\(|std::(remove|rename|fopen)[[:space:]]*\(|fstream|<filesystem>|std::filesystem'
for file in $(git ls-files 'kit/*' 'screen/*' 'game/*' 'scores/*' 'info/*' 'editor/*' 'shell/*'); do
    case "$file" in kit/files.cpp|kit/files_*.cpp) continue ;; esac
    case "$file" in *.cpp|*.h) ;; *) continue ;; esac
    if grep -n -E "$FILE_ACCESS" "$file" | grep -v -E '^[0-9]+:[[:space:]]*//'; then
        echo "$file reaches files itself: every file access goes through kit/files.h"
        status=1
    fi
done
[ $status -eq 0 ] && echo "layers: ok"
exit $status
