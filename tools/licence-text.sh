#!/bin/sh
# Prints the text of a licence as debian/copyright keeps it, in its stand-alone "License: NAME" paragraph,
# as plain lines (the paragraph's leading space taken off, its "." lines blank), for a build that ships it.
# Usage: tools/licence-text.sh NAME COPYRIGHT_FILE
set -eu
[ $# -eq 2 ] || { echo "usage: $0 NAME COPYRIGHT_FILE" >&2; exit 2; }
awk -v name="$1" '
    taking && !/^ / { exit }
    taking { sub(/^ /, ""); if ($0 == ".") $0 = ""; print; next }
    # The paragraph of the text: a "License:" line with the name alone, whose next line is indented.
    $0 == "License: " name { header = 1; next }
    header && /^ / { taking = 1; sub(/^ /, ""); print; next }
    { header = 0 }
    END { if (!taking) { print "no text of the licence " name > "/dev/stderr"; exit 1 } }
' "$2"
