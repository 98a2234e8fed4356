#!/bin/sh
# Tests of the install: programs, the pack, the desktop file, the icons, the metainfo and the manual pages
# in their places.
# Usage: install_test.sh BUILD_DIR [GAMES_DIR PACK_DIR], the places of the programs and of the pack under
# the prefix as the build was configured (bin and share/kestrano/levels unless a packager chose others).
set -u
build=$1
games=${2:-bin}
pack=${3:-share/kestrano/levels}
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
failures=0
p="$t/prefix"

fail() {
    echo "FAILED: $1"
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$p" >/dev/null || { echo "FAILED: cmake --install"; exit 1; }

for program in kestrano kestrano-launch kestrano-script kestrano-level; do
    [ -x "$p/$games/$program" ] || fail "$games/$program is not installed"
done
[ "$(ls "$p/$pack"/LEVEL*.KSL | wc -l)" -ge 12 ] || fail "the pack is not in $pack"
"$p/$games/kestrano-level" check "$p/$pack"/*.KSL >/dev/null || fail "an installed level cannot be won"

desktop="$p/share/applications/kestrano.desktop"
[ -f "$desktop" ] || fail "no desktop file"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop file"
else
    fail "desktop-file-validate is missing (package desktop-file-utils)"
fi
grep -q '^Exec=kestrano-launch$' "$desktop" || fail "the desktop file does not run the launcher"
metainfo="$p/share/metainfo/io.github.kestrano.kestrano.metainfo.xml"
if [ ! -f "$metainfo" ]; then
    fail "no metainfo file"
elif command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$metainfo" >"$t/appstream" 2>&1 ||
        fail "appstreamcli refuses the metainfo file: $(cat "$t/appstream")"
fi
# The launcher's page is the game's (man -w follows it there).
for pages in kestrano:kestrano kestrano-launch:kestrano kestrano-level:kestrano-level kestrano-script:kestrano-script; do
    page=${pages%:*}
    [ "$(MANPATH="$p/share/man" man -w "$page" 2>/dev/null)" = "$p/share/man/man6/${pages#*:}.6" ] ||
        fail "man does not find the installed $page(6)"
done

# A PNG's width and height stand in bytes 16 to 23.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
# Byte 25 is the colour type: 6 for RGB with alpha.
png_colour_type() {
    od -An -tu1 -j25 -N1 "$1" | tr -d ' '
}
# The icons: the player's figure at each size on a clear ground (corners clear, the middle opaque).
for size in 32 64 128 256; do
    icon="$p/share/icons/hicolor/${size}x${size}/apps/kestrano.png"
    if [ ! -f "$icon" ]; then
        fail "no $size px icon"
        continue
    fi
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the $size px icon is $(png_size "$icon")"
    [ "$(png_colour_type "$icon")" = 6 ] || fail "the $size px icon has no alpha channel"
    if command -v convert >/dev/null; then
        alpha=$(convert "$icon" -format '%[fx:p{0,0}.a] %[fx:p{w-1,h-1}.a] %[fx:p{w/2,h/2}.a]' info:)
        [ "$alpha" = "0 0 1" ] || fail "the $size px icon's corners and middle have the alphas $alpha"
    fi
done
if command -v convert >/dev/null; then
    icons="$p/share/icons/hicolor"
    convert "$icons/32x32/apps/kestrano.png" -sample 800% "$t/icon-256.png"
    [ "$(compare -metric AE "$t/icon-256.png" "$icons/256x256/apps/kestrano.png" /dev/null 2>&1)" = 0 ] ||
        fail "the 256 px icon is not the 32 px one's pixels made squares"
fi

# The installed launcher seeds from the installed pack, and runs the game beside it in the data folder (the
# game replaced by a stand-in that notes where it ran).
mv "$p/$games/kestrano" "$t/kestrano"
printf '#!/bin/sh\npwd > "%s"\n' "$t/note" > "$p/$games/kestrano"
chmod +x "$p/$games/kestrano"
XDG_DATA_HOME="$t/xdg" "$p/$games/kestrano-launch" || fail "the installed launcher ends with status $?"
[ "$(cat "$t/note" 2>/dev/null)" = "$t/xdg/kestrano" ] || fail "the installed launcher ran the game elsewhere"
cmp -s "$p/$pack/LEVEL12.KSL" "$t/xdg/kestrano/LEVEL12.KSL" || fail "the installed pack is not seeded"

[ $failures -eq 0 ] && echo "install: ok"
exit $failures
