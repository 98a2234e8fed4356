#!/bin/sh
# The manual pages' option lists against the programs' tables: each page's OPTIONS (and kestrano-level's COMMANDS)
# name the options, their values and the commands that the program's --help, made from its table, lists.
# Usage: man_options_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
. "$(dirname "$0")/support/test_lib.sh"
begin_checks

# The items of a section of a page, one a line as --help writes them ("--pace MS"); an item the page marks
# "(launcher only)" is the launcher's, not the program's.
page_items() {
    sed -n "/^\\.SH $2\$/,/^\\.SH /p" "$source/man/$1.6" | awk '
        /^\.TP/ { item = 1; next }
        item == 1 { title = $0; item = 2; next }
        item == 2 { if ($0 !~ /^\(launcher only\)/) print title; item = 0 }' |
        sed 's/^\.BI* //; s/\\-/-/g; s/\\(dq//g; s/"//g; s/ \.\\|\.\\|\.//; s/  */ /g; s/ *$//' | sort
}

# The items --help lists: each line that starts with the item, the words after two blanks or more.
help_items() {
    "$build/$1" $2 --help | awk -v kind="$3" '
        kind == "options" && /^--/ { sub(/  .*/, ""); print }
        kind == "commands" && /^[a-z]+  / { sub(/  .*/, ""); print }' | sort
}

# Every option of kestrano-level's commands, once.
level_options() {
    for command in $(help_items kestrano-level "" commands); do help_items kestrano-level "$command" options; done |
        sort -u
}

compare() {
    [ "$2" = "$3" ] || fail "$1: the manual page lists
$2
and --help lists
$3"
}

compare "kestrano.6's options" "$(page_items kestrano OPTIONS)" "$(help_items kestrano "" options)"
compare "kestrano-script.6's options" "$(page_items kestrano-script OPTIONS)" "$(help_items kestrano-script "" options)"
compare "kestrano-level.6's options" "$(page_items kestrano-level OPTIONS)" "$(level_options)"
compare "kestrano-level.6's commands" "$(page_items kestrano-level COMMANDS | sed 's/ .*//')" \
    "$(help_items kestrano-level "" commands)"

end_checks "manual pages' options: as the programs' tables"
