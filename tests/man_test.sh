#!/bin/sh
# The manual pages: each renders under groff without a single warning, and man shows each by its name.
# Usage: man_test.sh SOURCE_DIR
set -u
source=$1
failures=0

fail() {
    echo "FAILED: $1"
    failures=$((failures + 1))
}

command -v groff >/dev/null || { echo "FAILED: groff is missing (package groff-base)"; exit 1; }
for page in kestrano kestrano-level kestrano-script; do
    file="$source/man/$page.6"
    warnings=$(groff -man -ww -z "$file" 2>&1)
    [ -z "$warnings" ] || fail "$page.6 gives warnings: $warnings"
    head=$(MANWIDTH=80 man -l "$file" 2>&1 | head -n 1)
    upper=$(echo "$page" | tr '[:lower:]' '[:upper:]')
    echo "$head" | grep -q "^$upper(6) " || fail "man -l $page.6 starts with: $head"
    MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q "^NAME" || fail "$page.6 has no NAME section"
done
# kestrano-launch's page is kestrano's.
[ "$(cat "$source/man/kestrano-launch.6")" = ".so man6/kestrano.6" ] || fail "kestrano-launch.6 is not kestrano's page"

[ $failures -eq 0 ] && echo "manual pages: ok"
exit $failures
