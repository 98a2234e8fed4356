#!/bin/sh
# The one version: every program's --version (the build's helpers too), the AppStream release and both changelogs
# give CMake's; --help and --version end with 0, and any other argument to the game is a usage error (2).
# Usage: version_test.sh BUILD_DIR SOURCE_DIR VERSION
set -u
build=$1
source=$2
version=$3
. "$(dirname "$0")/support/test_lib.sh"
begin_checks

# No display: the game must answer before it looks for a window.
unset DISPLAY WAYLAND_DISPLAY
export XDG_DATA_HOME="$t/xdg"
for program in kestrano kestrano-launch kestrano-level kestrano-script kestrano-icon kestrano-page-facts; do
    out=$("$build/$program" --version 2>"$t/err"); status=$?
    [ $status -eq 0 ] && [ "$(echo "$out" | head -n 1)" = "$program $version" ] ||
        fail "$program --version: status $status, '$out'"
    out=$("$build/$program" --help 2>"$t/err"); status=$?
    [ $status -eq 0 ] && echo "$out" | head -n 1 | grep -q "^usage: $program" ||
        fail "$program --help: status $status, '$(echo "$out" | head -n 1)'"
    [ ! -s "$t/err" ] || fail "$program --help writes on stderr: $(cat "$t/err")"
done
# The game's --version also names the check screen's version, the DOS program's, so that the two never
# read as a mistake.
"$build/kestrano" --version | sed -n 2p | grep -q '"Version 2.00", the version text of the DOS original' ||
    fail "kestrano --version does not name the check screen's Version 2.00: $("$build/kestrano" --version)"
[ ! -e "$t/xdg" ] || fail "the launcher's --help or --version made the data folder"

# Usage errors: status 2, the usage or a pointer to --help on stderr, nothing on stdout, no window tried.
while read -r program args; do
    # shellcheck disable=SC2086
    out=$("$build/$program" $args 2>"$t/err"); status=$?
    [ $status -eq 2 ] || fail "$program $args: status $status, not 2"
    [ -z "$out" ] || fail "$program $args writes on stdout: $out"
    grep -q "usage: $program\|^Try '$program --help' for more\.$" "$t/err" ||
        fail "$program $args: no usage or pointer to --help on stderr: $(cat "$t/err")"
done <<'CASES'
kestrano --bogus
kestrano LEVEL1.KSL
kestrano --help --version
kestrano -h
kestrano --seed
kestrano --seed PACK
kestrano --seed PACK FOLDER MORE
kestrano-launch --bogus
kestrano-launch --play
kestrano-launch --play A.KSL B.KSL
kestrano-launch --version --help
CASES

grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$source/desktop/io.github.kestrano.kestrano.metainfo.xml" ||
    fail "the AppStream file has no release $version"
[ "$(grep -o '<release version="[^"]*"' "$source/desktop/io.github.kestrano.kestrano.metainfo.xml" | head -n 1)" = \
  "<release version=\"$version\"" ] || fail "the AppStream file's newest release is not $version"
[ "$(grep -m 1 '^## \[[0-9]' "$source/CHANGELOG.md")" != "" ] &&
    grep -m 1 '^## \[[0-9]' "$source/CHANGELOG.md" | grep -q "^## \[$version\] - " ||
    fail "CHANGELOG.md's newest release is not $version"

[ "$(sed -n '1s/^kestrano (\([^)]*\)).*/\1/p' "$source/debian/changelog")" = "$version" ] ||
    fail "debian/changelog's newest entry is not $version"

end_checks "version $version: ok"
