#!/bin/sh
# The Debian package, as a player meets it (run as root, by CI): make deb from a fresh clone, lintian,
# apt-get install, the game started from its menu entry's command under Xvfb in a fresh data folder,
# the installed tools and manual pages, then apt-get remove taking every file away and leaving the
# player's data folder as it was; the package is purged at the end. Usage: tests/package_test.sh [JOBS]
set -eu
cd "$(dirname "$0")/.."
. tests/support/test_lib.sh
source="$(pwd)"
jobs=${1:-2}
xvfb_pid=""
game_pid=""

[ "$(id -u)" -eq 0 ] || { echo "package test: installs a package, so it runs as root" >&2; exit 1; }
# The machine is left as it was found: the package must be unknown to dpkg before, and is purged after.
! dpkg-query -W kestrano >/dev/null 2>&1 || { echo "package test: dpkg knows kestrano already; purge it first" >&2; exit 1; }

work="$(mktemp -d)"

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    dpkg-query -W kestrano >/dev/null 2>&1 && dpkg --purge kestrano >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "package test: $*" >&2
    exit 1
}

note() {
    echo "package test: $*"
}

version=$(sed -n 's/^project(kestrano VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"

# make deb from a fresh clone of what is committed.
start=$(date +%s)
git clone -q "$source" "$work/clone"
make -C "$work/clone" deb JOBS="$jobs" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "make deb failed"; }
deb="$work/clone/build-deb/kestrano_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
[ -f "$deb" ] || fail "make deb left no $(basename "$deb"): $(ls "$work/clone/build-deb")"
note "make deb from a fresh clone: $(( $(date +%s) - start )) s, $(basename "$deb") of $(stat -c %s "$deb") bytes"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"

# lintian: no error and no warning (pedantic tags and information shown, not failing).
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian"; }
note "lintian: $(grep -c '^[EWIP]:' "$work/lintian.log" || true) tags (errors and warnings: none)"
cat "$work/lintian.log" | grep '^[EWIP]:' || true

# apt-get install, as a player installs a downloaded package.
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "apt-get install"; }
dpkg-query -L kestrano | while IFS= read -r path; do [ -d "$path" ] || echo "$path"; done >"$work/files"
note "installed: $(wc -l <"$work/files") files"
for program in kestrano kestrano-launch kestrano-level kestrano-script; do
    [ -x "/usr/games/$program" ] || fail "no /usr/games/$program"
    [ "$("/usr/games/$program" --version | head -n 1)" = "$program $version" ] || fail "$program --version: $("/usr/games/$program" --version)"
done
/usr/games/kestrano-level check /usr/share/games/kestrano/levels/*.KSL >"$work/check.log" ||
    { cat "$work/check.log"; fail "kestrano-level check of the installed pack"; }
[ "$(man -w kestrano-level)" = /usr/share/man/man6/kestrano-level.6.gz ] || fail "man -w kestrano-level: $(man -w kestrano-level 2>&1)"
for page in kestrano kestrano-launch kestrano-level kestrano-script; do
    warnings=$(MANWIDTH=80 man --warnings=w "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page warns: $warnings"
done
metainfo=/usr/share/metainfo/io.github.kestrano.kestrano.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli"; }
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream file has no release $version"
desktop=/usr/share/applications/kestrano.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# The game's own file types (desktop/file_types.cmake: extension, MIME type, the launcher's option): the
# MIME database knows each by its extension in any letter case, and the desktop's default application
# for each is the game's entry that opens it with that option.
types=$(sed -n 's/^  "\([^|]*\)|\([^|]*\)|[^|]*|[^|]*|[^|]*|--\([^|]*\)|.*/\1 \2 \3/p' desktop/file_types.cmake)
[ -n "$types" ] || fail "desktop/file_types.cmake names no file type"
session() { env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games ${DISPLAY:+DISPLAY="$DISPLAY"} "$@"; }
home="$work/home"
mkdir -p "$home"
while read -r extension mime option; do
    lower=$(echo "$extension" | tr 'A-Z' 'a-z')
    grep -q ":$mime:\*\.$lower\$" /usr/share/mime/globs2 || fail "the MIME database has no $mime for *.$lower"
    grep -q "<mediatype>$mime</mediatype>" "$metainfo" || fail "the AppStream file provides no $mime"
    entry=$(session xdg-mime query default "$mime")
    [ "$entry" = "kestrano-$option.desktop" ] || fail "xdg-mime names '$entry' as the default for $mime"
    desktop-file-validate "/usr/share/applications/$entry" || fail "desktop-file-validate $entry"
    grep -qx "Exec=kestrano-launch --$option %f" "/usr/share/applications/$entry" ||
        fail "$entry runs $(sed -n 's/^Exec=//p' "/usr/share/applications/$entry")"
done <<TYPES
$types
TYPES
note "installed programs, pack, manual pages, AppStream file ($(tail -n 1 "$work/appstream.log")), desktop files and file types ($(echo "$types" | awk '{ printf "%s%s", (NR > 1 ? ", " : ""), $2 }')): ok"

# The menu entry's command, in a desktop session's environment (whose PATH holds /usr/games), for a
# player with a fresh home: the launcher seeds the data folder from the installed pack and the game
# shows the first level after Enter, pixel for pixel as kestrano-script draws it.
mkdir -p "$work/headless" "$work/shots"
command=$(sed -n 's/^Exec=//p' "$desktop")
cp /usr/share/games/kestrano/levels/LEVEL1.KSL "$work/headless/"
printf 'SHOT menu ENTER SHOT game ESC SHOT lost ENTER SHOT menu-again\n' | /usr/games/kestrano-script --dir "$work/headless" --shots "$work/shots" - ||
    fail "kestrano-script could not take the pictures"

start_xvfb
env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games DISPLAY="$DISPLAY" \
    SDL_AUDIODRIVER=dummy sh -c "exec $command" >"$work/game.log" 2>&1 &
game_pid=$!
await_window "the installed game"
sleep 3

take_window_scale
same_as_headless menu
xdotool key --delay 100 Return
same_as_headless game
note "the menu entry's command ($command) started the game; the first level shows as kestrano-script draws it"

# F12 under the launcher: into ~/Pictures/KESTRANO (xdg-user-dir names no pictures folder here).
expect_f12_picture "$home/Pictures/KESTRANO/KESTRANO-001.png" game

# Each key once the window shows the screen that reads it: the end box drops keys pressed early.
xdotool key --delay 150 Escape
same_as_headless lost
xdotool key --delay 150 Return
same_as_headless menu-again
leave_through_exit_game "the game"
data="$home/.local/share/kestrano"
for level in /usr/share/games/kestrano/levels/*.KSL; do
    cmp -s "$level" "$data/$(basename "$level")" || fail "$(basename "$level") is not seeded into $data"
done
note "out through EXIT GAME; the data folder holds the installed pack; F12's picture is in ~/Pictures/KESTRANO"
# The launcher recorded the game beside the data folder; the installed level tool plays it back.
recorded="$home/.local/share/kestrano-recordings/GAME-000001.KSR"
verified=$(/usr/games/kestrano-level verify "$recorded") && fail "a lost game verifies as won: $verified"
[ "$verified" = "$recorded: lost (ESC), score 0, 1 level, 1 key" ] || fail "the recorded game verifies as: $verified"
note "the game is recorded in kestrano-recordings/ and verifies: ${verified#*: }"

# What a file manager takes the game's files for (xdg-mime asks the MIME database): a level by its name in
# either letter case, a recording by its name or, under a name of no type, by its first bytes.
cp /usr/share/games/kestrano/levels/LEVEL1.KSL "$work/level1.ksl"
cp "$recorded" "$work/a-way-from-a-friend"
while read -r file mime; do
    found=$(session xdg-mime query filetype "$file")
    [ "$found" = "$mime" ] || fail "xdg-mime takes $file for $found, not $mime"
done <<FILES
/usr/share/games/kestrano/levels/LEVEL1.KSL application/x-kestrano-level
$work/level1.ksl application/x-kestrano-level
$recorded application/x-kestrano-recording
$work/a-way-from-a-friend application/x-kestrano-recording
FILES
note "xdg-mime knows a level by its name in either letter case, a recording by its name or its first bytes"

# A level a friend sent, double-clicked in a file manager: the command of the default entry for its type,
# the file for %f. It plays alone, as --play plays it.
mkdir "$work/alone"
printf '21A8%0276d%104s' 0 '' >"$work/friend.ksl"
cp "$work/friend.ksl" "$work/alone/LEVEL1.KSL"
echo 'SHOT friend-menu ENTER SHOT friend-level ESC SHOT friend-lost' |
    /usr/games/kestrano-script --dir "$work/alone" --shots "$work/shots" - || fail "kestrano-script could not take the friend's level"
entry=$(session xdg-mime query default application/x-kestrano-level)
command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$entry" | sed "s|%f|$work/friend.ksl|")
session SDL_AUDIODRIVER=dummy sh -c "exec $command" >"$work/game.log" 2>&1 &
game_pid=$!
await_window "the level double-clicked"
same_as_headless friend-menu
xdotool key --delay 150 Return
same_as_headless friend-level
xdotool key --delay 150 Escape
same_as_headless friend-lost
xdotool key --delay 150 Return
same_as_headless friend-menu
leave_through_exit_game "the level double-clicked"
note "a .ksl file opened as the file manager opens its type ($command) plays in the game alone"

# apt-get remove: every installed file goes, the player's files stay as they were.
(cd "$home" && find . -exec ls -ld --time-style=+%s {} + | sort; find . -type f -exec sha256sum {} + | sort) >"$work/home-before"
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove -y -qq kestrano >"$work/remove.log" 2>&1 ||
    { cat "$work/remove.log"; fail "apt-get remove"; }
while IFS= read -r path; do
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "apt-get remove left $path"
done <"$work/files"
(cd "$home" && find . -exec ls -ld --time-style=+%s {} + | sort; find . -type f -exec sha256sum {} + | sort) >"$work/home-after"
cmp -s "$work/home-before" "$work/home-after" || { diff "$work/home-before" "$work/home-after"; fail "the remove touched the player's files"; }
# Purged, so that dpkg keeps no trace of it.
# The remove may have left nothing to purge; what is left goes through apt-get, which waits for the
# package manager's lock as the install and the remove do.
if dpkg-query -W kestrano >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -qq kestrano >"$work/purge.log" 2>&1 ||
        { cat "$work/purge.log"; fail "apt-get purge"; }
fi
! dpkg-query -W kestrano >/dev/null 2>&1 || fail "dpkg still knows kestrano: $(dpkg-query -W -f='${Status}' kestrano)"
note "apt-get remove took all $(wc -l <"$work/files") files away and left the player's data folder as it was; purged"
