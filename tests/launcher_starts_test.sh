#!/bin/sh
# Two launchers started at once on a fresh data folder, thirty times: both play, the folder ends with every pack level
# and nothing else. Usage: launcher_starts_test.sh BUILD_DIR SOURCE_DIR. The game is kestrano-script, which runs
# the real program headless: the check screen, the menu, then EXIT GAME.
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
. "$(dirname "$0")/support/test_lib.sh"
begin_checks

ROUNDS=30
mkdir "$t/bin" "$t/traces"
cp "$build/kestrano-launch" "$t/bin/kestrano-launch"
# The stand-in game beside the launcher checks that every pack level is there as it begins to play.
cat > "$t/bin/kestrano" <<'GAME'
#!/bin/sh
for level in "$PACK"/*.KSL; do
    cmp -s "$level" "${level##*/}" || { echo "the game began without ${level##*/}" >&2; exit 9; }
done
echo 'DOWN DOWN DOWN DOWN ENTER' | exec "$SCRIPT" --trace "$TRACES/$$" -
GAME
chmod +x "$t/bin/kestrano"
export SCRIPT="$build/kestrano-script" PACK="$source/levels" TRACES="$t/traces"
pack_levels=$(cd "$PACK" && ls -A)

# What a start's trace must end with: EXIT GAME taken in the menu, the text screen back, status 0.
played_to_the_end() {
    [ "$(tail -n 3 "$1" | tr '\n' ' ')" = "key ENTER screen text exit 0 " ]
}

round=1
while [ $round -le $ROUNDS ]; do
    data="$t/xdg$round"
    rm -f "$TRACES"/*
    XDG_DATA_HOME="$data" HOME="$t" "$t/bin/kestrano-launch" >"$t/out1" 2>&1 &
    first=$!
    XDG_DATA_HOME="$data" HOME="$t" "$t/bin/kestrano-launch" >"$t/out2" 2>&1 &
    second=$!
    wait $first; status1=$?
    wait $second; status2=$?
    [ $status1 -eq 0 ] && [ $status2 -eq 0 ] ||
        fail "round $round: the starts ended with $status1 and $status2: $(cat "$t/out1" "$t/out2")"
    [ "$(ls "$TRACES" | wc -l)" -eq 2 ] || fail "round $round: $(ls "$TRACES" | wc -l) of the two starts played"
    for trace in $(ls "$TRACES"); do
        trace="$TRACES/$trace"
        played_to_the_end "$trace" || fail "round $round: a start did not leave through EXIT GAME: $(tail -n 3 "$trace")"
    done
    [ "$(cd "$data/kestrano" && ls -A)" = "$pack_levels" ] ||
        fail "round $round: the data folder holds $(cd "$data/kestrano" && ls -A | tr '\n' ' ')"
    for level in "$PACK"/*.KSL; do
        cmp -s "$level" "$data/kestrano/${level##*/}" || fail "round $round: ${level##*/} is not the pack's"
    done
    rm -rf "$data"
    round=$((round + 1))
done

end_checks "launcher starts: ok"
