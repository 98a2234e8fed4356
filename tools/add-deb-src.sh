#!/bin/sh
# Gives apt a source index where it has none, derived from the machine's own package sources, so that
# `apt-get source` can fetch Debian's source packages (through sudo when not run as root).
#
# Each enabled source of binary packages (a deb822 stanza in /etc/apt/sources.list.d/*.sources with
# Types: deb, or a "deb" line of /etc/apt/sources.list or sources.list.d/*.list) is copied with the type
# deb-src into sources.list.d/kestrano-deb-src.sources or .list; the package lists are then updated.
# With KESTRANO_NO_INSTALL=1 it changes nothing and shows what it would add.
set -e
APT=/etc/apt
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

if [ -n "$(apt-get indextargets 'Created-By: Sources' 2>/dev/null)" ]; then
    exit 0
fi

# The stanzas of the deb822 files that hold binary packages, as deb-src stanzas.
stanzas=$(for file in "$APT"/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    case "$file" in */kestrano-deb-src.sources) continue ;; esac
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
        /(^|\n)Enabled:[[:space:]]*no/ { next }
        /(^|\n)Types:[^\n]*[[:space:]]deb([[:space:]]|$)/ {
            sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src")
            sub(/^\n/, "")
            print
        }' "$file"
done)
# The one-line entries of the .list files, as deb-src lines.
lines=$(for file in "$APT"/sources.list "$APT"/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    case "$file" in */kestrano-deb-src.list) continue ;; esac
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
done)
[ -n "$stanzas$lines" ] || { echo "$0: apt has no package sources to derive a source index from" >&2; exit 1; }

if [ "${KESTRANO_NO_INSTALL:-}" = 1 ]; then
    echo "Not adding a source index (KESTRANO_NO_INSTALL=1); apt-get source needs one such as:"
    printf '%s\n%s\n' "$stanzas" "$lines"
    exit 0
fi
echo "Adding a source index derived from apt's own sources"
[ -z "$stanzas" ] || printf '%s\n' "$stanzas" | $SUDO tee "$APT/sources.list.d/kestrano-deb-src.sources" >/dev/null
[ -z "$lines" ] || printf '%s\n' "$lines" | $SUDO tee "$APT/sources.list.d/kestrano-deb-src.list" >/dev/null
$SUDO apt-get -o DPkg::Lock::Timeout=600 update
