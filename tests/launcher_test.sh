#!/bin/sh
# Tests of kestrano-launch: the data folder made and seeded on first use, files already there left alone.
# Usage: launcher_test.sh BUILD_DIR SOURCE_DIR. The game is a stand-in beside the launcher that notes where it
# ran, what it was told and what it found.
set -u
build=$1
source=$2
. "$(dirname "$0")/support/test_lib.sh"
begin_checks

mkdir "$t/bin"
cp "$build/kestrano-launch" "$t/bin/kestrano-launch"
cat > "$t/bin/kestrano" <<'GAME'
#!/bin/sh
pwd > "$GAME_NOTE"
printf '%s' "$*" > "$GAME_NOTE.args"
printf '%s' "${KESTRANO_PICTURES-unset}" > "$GAME_NOTE.pictures"
cat LEVEL1.KSL > "$GAME_NOTE.level" 2>/dev/null
if [ -n "${GAME_WAITS:-}" ]; then  # a game still running: it notes the signal that ends it
    trap 'echo TERM > "$GAME_NOTE.signal"; exit 143' TERM
    trap 'echo HUP > "$GAME_NOTE.signal"; exit 129' HUP
    : > "$GAME_NOTE.running"
    while :; do sleep 0.1; done
fi
exit "${GAME_STATUS:-0}"
GAME
chmod +x "$t/bin/kestrano"
export GAME_NOTE="$t/note"

launch() {
    rm -f "$GAME_NOTE"
    "$t/bin/kestrano-launch" 2>"$t/stderr"
}

# First use: the folder is made, every pack level copied in, the game run there.
XDG_DATA_HOME="$t/xdg" HOME="$t/home" launch || fail "first use ends with status $?"
[ "$(cat "$GAME_NOTE" 2>/dev/null)" = "$t/xdg/kestrano" ] || fail "the game ran in $(cat "$GAME_NOTE" 2>/dev/null)"
for level in "$source"/levels/*.KSL; do
    cmp -s "$level" "$t/xdg/kestrano/$(basename "$level")" || fail "$(basename "$level") not seeded"
done
[ "$(cat "$GAME_NOTE.args")" = "--recordings $t/xdg/kestrano-recordings" ] ||
    fail "the game records into: $(cat "$GAME_NOTE.args")"

# Later uses: what is there stays; only what is missing comes from the pack.
printf 'my own level' > "$t/xdg/kestrano/LEVEL1.KSL"
printf 'scores' > "$t/xdg/kestrano/KESTRANO.HIG"
rm "$t/xdg/kestrano/LEVEL2.KSL"
rm "$t/xdg/kestrano/LEVEL3.KSL" && printf 'lower case' > "$t/xdg/kestrano/level3.ksl"
XDG_DATA_HOME="$t/xdg" HOME="$t/home" launch || fail "second use ends with status $?"
[ "$(cat "$t/xdg/kestrano/LEVEL1.KSL")" = "my own level" ] || fail "an edited level was overwritten"
[ "$(cat "$t/xdg/kestrano/KESTRANO.HIG")" = "scores" ] || fail "the high-score file was touched"
cmp -s "$source/levels/LEVEL2.KSL" "$t/xdg/kestrano/LEVEL2.KSL" || fail "a missing pack level is not seeded again"
[ ! -e "$t/xdg/kestrano/LEVEL3.KSL" ] || fail "a level there in lower case got a pack twin"

# Without XDG_DATA_HOME, or with a relative one, the folder is under ~/.local/share (made in a HOME that exists).
mkdir "$t/home" "$t/home2"
env -u XDG_DATA_HOME HOME="$t/home" "$t/bin/kestrano-launch" || fail "without XDG_DATA_HOME: status $?"
[ "$(cat "$GAME_NOTE")" = "$t/home/.local/share/kestrano" ] || fail "without XDG_DATA_HOME it ran in $(cat "$GAME_NOTE")"
XDG_DATA_HOME="relative" HOME="$t/home2" launch || fail "with a relative XDG_DATA_HOME: status $?"
[ "$(cat "$GAME_NOTE")" = "$t/home2/.local/share/kestrano" ] || fail "a relative XDG_DATA_HOME was used"

# The game's exit status is the launcher's.
XDG_DATA_HOME="$t/xdg" GAME_STATUS=3 launch
[ $? -eq 3 ] || fail "the game's status is not passed on"

# A folder that cannot be made: one line on stderr, status 1, no game.
mkdir "$t/blocked" && printf 'x' > "$t/blocked/kestrano"
XDG_DATA_HOME="$t/blocked" launch
[ $? -eq 1 ] || fail "a blocked folder does not end with status 1"
[ "$(wc -l < "$t/stderr")" -eq 1 ] || fail "a blocked folder does not give one line: $(cat "$t/stderr")"
[ ! -e "$GAME_NOTE" ] || fail "the game ran without its folder"

# F12's pictures: the game is told of the pictures folder's KESTRANO/: the one user-dirs.dirs names (in
# XDG_CONFIG_HOME, or ~/.config when that is unset or relative), unless it is the home folder itself, else
# ~/Pictures.
XDG_DATA_HOME="$t/xdg" HOME="$t/home" XDG_CONFIG_HOME="$t/config" launch
[ "$(cat "$GAME_NOTE.pictures")" = "$t/home/Pictures/KESTRANO" ] || fail "pictures go to $(cat "$GAME_NOTE.pictures")"
mkdir -p "$t/config" "$t/home/.config"
echo 'XDG_PICTURES_DIR="$HOME/Home folder"' > "$t/home/.config/user-dirs.dirs"
for case in "$t/config:XDG_PICTURES_DIR=\"\$HOME/Bilder\":$t/home/Bilder" \
    "$t/config:XDG_PICTURES_DIR=\"/elsewhere/Fotos\":/elsewhere/Fotos" \
    "$t/config:XDG_PICTURES_DIR=\"\$HOME/\":$t/home/Pictures" \
    "$t/config:XDG_DESKTOP_DIR=\"\$HOME/Desk\":$t/home/Pictures" \
    "config:XDG_PICTURES_DIR=\"\$HOME/Bilder\":$t/home/Home folder"; do
    config=${case%%:*} entry=${case#*:}
    echo "${entry%:*}" > "$t/config/user-dirs.dirs"
    XDG_DATA_HOME="$t/xdg" HOME="$t/home" XDG_CONFIG_HOME="$config" launch
    [ "$(cat "$GAME_NOTE.pictures")" = "${case##*:}/KESTRANO" ] ||
        fail "with $config's ${entry%:*} the pictures go to $(cat "$GAME_NOTE.pictures")"
done
[ ! -e "$t/home/Pictures" ] && [ ! -e "$t/home/Bilder" ] || fail "the launcher made the pictures folder itself"

# --where names the three folders the game would use, and makes and starts nothing.
rm -f "$GAME_NOTE"
out=$(XDG_DATA_HOME="$t/where" HOME="$t/home" XDG_CONFIG_HOME="$t/no-config" "$t/bin/kestrano-launch" --where)
[ "$out" = "data folder: $t/where/kestrano
pictures:    $t/home/Pictures/KESTRANO
recordings:  $t/where/kestrano-recordings" ] || fail "--where says: $out"
[ ! -e "$t/where" ] && [ ! -e "$GAME_NOTE" ] || fail "--where made the data folder or ran the game"

# --play FILE: that file as LEVEL1.KSL in a scratch folder of its own, gone after the game; the data
# folder untouched; the game's status passed on.
printf '%-384s' 'a level of mine' > "$t/MINE.KSL"
rm -rf "$t/xdg" && mkdir "$t/tmp"
for status in 0 1; do
    XDG_DATA_HOME="$t/xdg" TMPDIR="$t/tmp" GAME_STATUS=$status "$t/bin/kestrano-launch" --play "$t/MINE.KSL"
    [ $? -eq $status ] || fail "--play does not pass on the game's status $status"
    case "$(cat "$GAME_NOTE")" in "$t/tmp/"?*) ;; *) fail "--play ran the game in $(cat "$GAME_NOTE")" ;; esac
    cmp -s "$GAME_NOTE.level" "$t/MINE.KSL" || fail "--play did not give the file as LEVEL1.KSL"
    [ -z "$(cat "$GAME_NOTE.args")" ] || fail "--play records: $(cat "$GAME_NOTE.args")"
    [ -z "$(ls -A "$t/tmp")" ] || fail "--play left its scratch folder: $(ls -A "$t/tmp")"
done
[ ! -e "$t/xdg" ] || fail "--play made or seeded the data folder"

# A termination or a hang-up sent to the launcher while --play's game runs is passed on to the game, and
# the scratch folder still goes; the launcher ends with the game's status.
for signal in TERM:143 HUP:129; do
    rm -f "$GAME_NOTE.running" "$GAME_NOTE.signal"
    XDG_DATA_HOME="$t/xdg" TMPDIR="$t/tmp" GAME_WAITS=1 "$t/bin/kestrano-launch" --play "$t/MINE.KSL" &
    launcher=$!
    tries=0
    until [ -e "$GAME_NOTE.running" ] || [ $tries -gt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    kill -"${signal%:*}" $launcher
    wait $launcher
    status=$?
    [ $status -eq "${signal#*:}" ] || fail "SIG${signal%:*} to --play: status $status"
    [ "$(cat "$GAME_NOTE.signal" 2>/dev/null)" = "${signal%:*}" ] || fail "SIG${signal%:*} did not reach the game"
    [ -z "$(ls -A "$t/tmp")" ] || fail "SIG${signal%:*} to --play left its scratch folder: $(ls -A "$t/tmp")"
done

(cd "$t" && XDG_DATA_HOME="$t/xdg" TMPDIR="$t/tmp" "$t/bin/kestrano-launch" --play MINE.KSL) ||
    fail "--play with a relative path: status $?"
cmp -s "$GAME_NOTE.level" "$t/MINE.KSL" || fail "--play with a relative path lost the file"
# --watch FILE: the game shows the replay where the launcher was started; no data folder is made. A bare
# name the current folder lacks is the recordings folder's, as the recordings are named.
printf 'replay' > "$t/my game.ksr"
(cd "$t" && XDG_DATA_HOME="$t/xdg" "$t/bin/kestrano-launch" --watch "my game.ksr") || fail "--watch: status $?"
[ "$(cat "$GAME_NOTE.args")" = "--replay my game.ksr" ] || fail "--watch gives the game: $(cat "$GAME_NOTE.args")"
[ "$(cat "$GAME_NOTE")" = "$t" ] || fail "--watch ran the game in $(cat "$GAME_NOTE")"
[ ! -e "$t/xdg" ] || fail "--watch made the data folder"
mkdir -p "$t/seen/kestrano-recordings" "$t/elsewhere"
printf 'replay' > "$t/seen/kestrano-recordings/GAME-000012.KSR"
for case in "GAME-000012.KSR:--replay $t/seen/kestrano-recordings/GAME-000012.KSR" "my game.ksr:--replay my game.ksr"; do
    (cd "$t/elsewhere" && cp "$t/my game.ksr" . && XDG_DATA_HOME="$t/seen" "$t/bin/kestrano-launch" --watch "${case%%:*}" ||
        fail "--watch ${case%%:*}: status $?")
    [ "$(cat "$GAME_NOTE.args")" = "${case#*:}" ] || fail "--watch ${case%%:*} gives the game: $(cat "$GAME_NOTE.args")"
done
printf 'mine' > "$t/elsewhere/GAME-000012.KSR"
(cd "$t/elsewhere" && XDG_DATA_HOME="$t/seen" "$t/bin/kestrano-launch" --watch GAME-000012.KSR)
[ "$(cat "$GAME_NOTE.args")" = "--replay GAME-000012.KSR" ] || fail "--watch takes the recordings' file before the current folder's: $(cat "$GAME_NOTE.args")"
rm -f "$GAME_NOTE"
for missing in GAME-000099.KSR ./GAME-000012.KSR.gone "$t/seen/GAME-000012.KSR" "$t/elsewhere"; do
    (cd "$t" && XDG_DATA_HOME="$t/seen" "$t/bin/kestrano-launch" --watch "$missing" 2>"$t/stderr")
    [ $? -eq 1 ] && [ "$(wc -l < "$t/stderr")" -eq 1 ] && [ ! -e "$GAME_NOTE" ] ||
        fail "--watch $missing: not one line and status 1 without a game: $(cat "$t/stderr")"
done
grep -q "^kestrano-launch: $t/elsewhere is a folder, not a regular file$" "$t/stderr" ||
    fail "--watch of a folder says: $(cat "$t/stderr")"
(cd "$t" && XDG_DATA_HOME="$t/seen" "$t/bin/kestrano-launch" --watch GAME-000099.KSR 2>&1) | grep -q \
    "^kestrano-launch: GAME-000099.KSR: no such file, here or in the recordings folder $t/seen/kestrano-recordings$" ||
    fail "a missing bare recording is not said to be missing in both places"
rm -f "$GAME_NOTE"
head -c 383 "$t/MINE.KSL" > "$t/SHORT.KSL"
# An empty name is no file name: the command line is refused.
XDG_DATA_HOME="$t/xdg" "$t/bin/kestrano-launch" --play "" 2>"$t/stderr"
[ $? -eq 2 ] && [ "$(head -n 1 "$t/stderr")" = "kestrano-launch: --play needs a FILE.KSL" ] ||
    fail "--play of an empty name says: $(cat "$t/stderr")"
for missing in "$t/NONE.KSL" "$t" "$t/SHORT.KSL"; do
    XDG_DATA_HOME="$t/xdg" TMPDIR="$t/tmp" "$t/bin/kestrano-launch" --play "$missing" 2>"$t/stderr"
    [ $? -eq 1 ] || fail "--play $missing does not end with status 1"
    [ "$(wc -l < "$t/stderr")" -eq 1 ] || fail "--play $missing does not give one line: $(cat "$t/stderr")"
done
[ ! -e "$GAME_NOTE" ] && [ -z "$(ls -A "$t/tmp")" ] || fail "--play of no file ran the game or left a folder"
grep -q "SHORT.KSL: no level (383 bytes, a level file holds 384)" "$t/stderr" || fail "--play of a short file says: $(cat "$t/stderr")"

# A command line it does not take: status 2, and the first line says what is wrong before a pointer to --help.
for args in "--play:--play needs a FILE.KSL" "--play a b:--play takes no other argument" \
    "--watch:--watch needs a FILE" "--watch a b:unexpected argument b" \
    "--bogus:unknown option --bogus" "--help x:--help takes no other argument" \
    "--where x:--where takes no other argument" "--version --version:--version is given twice" \
    "--where --play a:--play takes no other argument" "--watch a --replay b:--replay takes no --watch" \
    "--pace 5:--pace goes with --replay" "--play a --record r:--play takes no other argument" \
    "--watch a --pace 0:--pace needs a value from 1 to 5000" \
    "--watch a --pace 5001:--pace needs a value from 1 to 5000"; do
    # shellcheck disable=SC2086
    "$t/bin/kestrano-launch" ${args%%:*} 2>"$t/stderr" >/dev/null
    [ $? -eq 2 ] || fail "kestrano-launch ${args%%:*}: not status 2"
    [ "$(head -n 1 "$t/stderr")" = "kestrano-launch: ${args#*:}" ] || fail "kestrano-launch ${args%%:*} says: $(cat "$t/stderr")"
done

# What went wrong is said: each case ends with status 1 and one line that names the fault, and no game.
refused() {  # refused WHAT EXPECTED-TEXT
    status=$1
    [ "$status" -eq 1 ] || fail "$2: status $status"
    [ "$(wc -l < "$t/stderr")" -eq 1 ] || fail "$2: not one line: $(cat "$t/stderr")"
    grep -q -- "$3" "$t/stderr" || fail "$2: the message does not say \"$3\": $(cat "$t/stderr")"
    [ ! -e "$GAME_NOTE" ] || fail "$2: the game ran"
}
(unset HOME; XDG_DATA_HOME="relative" launch); refused $? "a relative XDG_DATA_HOME without HOME" \
    "XDG_DATA_HOME is a relative path (relative), which does not count, and HOME is not set"
(unset HOME XDG_DATA_HOME; launch); refused $? "neither set" "neither XDG_DATA_HOME nor HOME is set"
mkdir "$t/file" && printf 'x' > "$t/file/kestrano"
XDG_DATA_HOME="$t/file" launch; refused $? "a data folder that is a file" \
    "the data folder $t/file/kestrano is a regular file, not a folder"
mkdir "$t/dangling" && ln -s "$t/nowhere" "$t/dangling/kestrano"
XDG_DATA_HOME="$t/dangling" launch; refused $? "a dangling link" \
    "the data folder $t/dangling/kestrano is a symbolic link that leads nowhere, not a folder"
[ ! -e "$t/nowhere" ] || fail "the dangling link's target was made"
(unset XDG_DATA_HOME; HOME="$t/no-such-home" launch); refused $? "a missing HOME" \
    "the home folder $t/no-such-home (HOME) does not exist"
[ ! -e "$t/no-such-home" ] || fail "a missing HOME was made"
mkdir "$t/locked" && chmod 500 "$t/locked"
if ! (: > "$t/locked/probe") 2>/dev/null; then
    XDG_DATA_HOME="$t/locked" launch; refused $? "a folder that cannot be made" "cannot make the data folder"
fi

# A disk that fills up while the pack is copied: the one line says so, and no part of a level stays to
# pass for the whole one at the next start (one page of tmpfs holds a single level; root may mount).
mkdir -p "$t/full/kestrano"
if mount -t tmpfs -o size=4k tmpfs "$t/full/kestrano" 2>/dev/null; then
    XDG_DATA_HOME="$t/full" launch; refused $? "a full disk" "the disk is full"
    for level in "$t/full/kestrano"/*; do
        cmp -s "$level" "$source/levels/$(basename "$level")" || fail "a full disk left a part of $(basename "$level")"
    done
    umount "$t/full/kestrano"
fi

# A crowded data folder costs no more processes than a clean one: one listing, nothing per entry.
# Every command the launcher could start runs through a stand-in that counts it.
mkdir "$t/counted"
for tool in awk basename cat cp cut dirname find grep head ls mkdir readlink sed sort stat tail tr wc; do
    real=$(command -v "$tool") || continue
    printf '#!/bin/sh\necho %s >> "$COUNT"\nexec %s "$@"\n' "$tool" "$real" > "$t/counted/$tool"
done
chmod +x "$t/counted"/*
processes() {  # processes DATA-FOLDER: the commands one launch starts there
    : > "$t/count"
    COUNT="$t/count" PATH="$t/counted:$PATH" XDG_DATA_HOME="$1" launch || fail "a launch in $1: status $?"
    wc -l < "$t/count"
}
clean=$(processes "$t/clean")
mkdir -p "$t/crowded/kestrano"
i=0
while [ $i -lt 1000 ]; do : > "$t/crowded/kestrano/picture-$i.png"; i=$((i + 1)); done
crowded=$(processes "$t/crowded")
[ "$crowded" -eq "$clean" ] || fail "1000 other files: $crowded processes against $clean in a clean folder"
for level in "$source"/levels/*.KSL; do
    cmp -s "$level" "$t/crowded/kestrano/$(basename "$level")" || fail "crowded: $(basename "$level") not seeded"
done
inodes=$(ls -i "$t/crowded/kestrano"/*.KSL)
processes "$t/crowded" >/dev/null
[ "$(ls -i "$t/crowded/kestrano"/*.KSL)" = "$inodes" ] || fail "a seeded folder's levels are copied again"

end_checks "launcher: ok"
