#!/bin/sh
# Tests of the install: programs, the pack, the desktop file, the icons and the metainfo in their places.
# Usage: install_test.sh BUILD_DIR
set -u
build=$1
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
    [ -x "$p/bin/$program" ] || fail "bin/$program is not installed"
done
[ "$(ls "$p"/share/kestrano/levels/LEVEL*.KSL | wc -l)" -ge 12 ] || fail "the pack is not in share/kestrano/levels"
"$p/bin/kestrano-level" check "$p"/share/kestrano/levels/*.KSL >/dev/null || fail "an installed level cannot be won"

desktop="$p/share/applications/kestrano.desktop"
[ -f "$desktop" ] || fail "no desktop file"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop file"
else
    fail "desktop-file-validate is missing (package desktop-file-utils)"
fi
grep -q '^Exec=kestrano-launch$' "$desktop" || fail "the desktop file does not run the launcher"
[ -f "$p/share/metainfo/kestrano.metainfo.xml" ] || fail "no metainfo file"

# A PNG's width and height stand in bytes 16 to 23.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
for size in 32 64; do
    icon="$p/share/icons/hicolor/${size}x${size}/apps/kestrano.png"
    if [ -f "$icon" ]; then
        [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the $size px icon is $(png_size "$icon")"
    else
        fail "no $size px icon"
    fi
done

# The installed launcher seeds from the installed pack (the game replaced by a stand-in).
printf '#!/bin/sh\npwd > "%s"\n' "$t/note" > "$p/bin/kestrano"
XDG_DATA_HOME="$t/xdg" "$p/bin/kestrano-launch" || fail "the installed launcher ends with status $?"
[ "$(cat "$t/note" 2>/dev/null)" = "$t/xdg/kestrano" ] || fail "the installed launcher ran the game elsewhere"
cmp -s "$p/share/kestrano/levels/LEVEL12.KSL" "$t/xdg/kestrano/LEVEL12.KSL" || fail "the installed pack is not seeded"

[ $failures -eq 0 ] && echo "install: ok"
exit $failures
