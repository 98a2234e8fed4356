#!/bin/sh
# The real window: the SDL game under Xvfb, driven with xdotool from the menu into a game, one move and out through
# "EXIT GAME"; its pictures checked pixel for pixel against the headless ones, its CPU use while it waits
# for a key and its resident memory measured; the game it recorded verified and watched in the window. Usage: tests/window_test.sh BUILD_DIR [--sanitized]
# The SDL backend's X11 tests run too when BUILD_DIR holds kestrano_sdl_tests, or KESTRANO_SDL_TESTS names it.
# With --sanitized (a build of make test-asan) the memory bound is left out, since the sanitizers' own
# memory counts, and any sanitizer report of the game fails the test.
set -eu
cd "$(dirname "$0")/.."
. tests/support/test_lib.sh
build="$(cd "${1:-build}" && pwd)"
sanitized="${2:-}"
source="$(pwd)"
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "window test: $*" >&2
    exit 1
}

for tool in Xvfb xdotool import compare convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps.sh installs it)"
done

# A display of our own, free of any window manager.
start_xvfb

# The window's end while SDL's last wake-up is still on its way to the server (in a build with the tests).
sdl_tests="${KESTRANO_SDL_TESTS:-$build/kestrano_sdl_tests}"
if [ -x "$sdl_tests" ]; then
    LSAN_OPTIONS="suppressions=$source/tools/lsan-suppressions.txt:print_suppressions=0" \
        "$sdl_tests" --gtest_filter='SdlX11.*' --gtest_brief=1 >"$work/x11.log" 2>&1 ||
        fail "the window's end under X11: $(cat "$work/x11.log")"
    echo "window test: the window ends quietly when the server takes SDL's wake-up after it"
fi

# The same level for the window and for the headless run.
mkdir "$work/window" "$work/headless" "$work/shots"
cp "$source/levels/LEVEL1.KSL" "$work/window/"
cp "$source/levels/LEVEL1.KSL" "$work/headless/"
printf 'SHOT menu ENTER SHOT game RIGHT SHOT moved ESC SHOT lost ENTER SHOT name ENTER ENTER SHOT menu-again\n' \
    >"$work/keys.txt"
"$build/kestrano-script" --dir "$work/headless" --shots "$work/shots" "$work/keys.txt" ||
    fail "kestrano-script could not take the pictures"

if [ "$sanitized" = --sanitized ]; then
    mkdir "$work/reports"
    export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$work/reports/asan"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$work/reports/ubsan"
    export LSAN_OPTIONS="suppressions=$source/tools/lsan-suppressions.txt:print_suppressions=0"
fi
# F12's pictures go to the folder KESTRANO_PICTURES names, made at the first one.
(cd "$work/window" && KESTRANO_PICTURES="$work/pictures/KESTRANO" SDL_AUDIODRIVER=dummy \
    exec "$build/kestrano" --record "$work/recorded.ksr") \
    >"$work/game.log" 2>&1 &
game_pid=$!
# Only a window on screen takes the focus.
await_window "the game"

take_window_scale

# The check screen's two-second pause, then the menu waits for a key.
same_as_headless menu

# The wait for a key must sleep, not spin: CPU ticks of the process over three seconds.
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
hertz=$(getconf CLK_TCK)
before=$(ticks)
sleep 3
after=$(ticks)
cpu_percent=$(( (after - before) * 100 / (3 * hertz) ))
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status")
echo "window test: waiting for a key, $(( after - before )) ticks in 3 s ($cpu_percent % CPU), resident ${rss_kb} kB"
[ "$cpu_percent" -le 2 ] || fail "the wait for a key takes $cpu_percent % of a CPU"
[ "$sanitized" = --sanitized ] || [ "$rss_kb" -lt 32768 ] || fail "resident memory ${rss_kb} kB, 32 MB at the most"

xdotool key --delay 100 Return
same_as_headless game

# F12: the screen as the program sees it, 640 x 480, in the pictures folder and not the game's.
expect_f12_picture "$work/pictures/KESTRANO/KESTRANO-001.png" game
[ "$(ls "$work/window")" = LEVEL1.KSL ] || fail "F12 wrote into the game's folder: $(ls "$work/window")"
echo "window test: F12 wrote the level's picture into KESTRANO_PICTURES"

# One move: the window shows the squares and the status row it changed.
xdotool key --delay 100 Right
same_as_headless moved

# Out of the game with ESC, past the end box, the high-score name (the move's money scores) and the
# table, and out of the program through "EXIT GAME". Each key goes once the window shows the screen
# that reads it: the end box drops keys pressed before it waits.
xdotool key --delay 150 Escape
same_as_headless lost
xdotool key --delay 150 Return
same_as_headless name
xdotool key --delay 150 Return Return
same_as_headless menu-again
leave_through_exit_game "the game"
echo "window test: out through EXIT GAME with status 0"

# The game the window recorded plays back to its end without a window, and watched in the window it shows
# the same pictures: held at its start with Space, a move for each "." and its end box until a key.
status=0
verified=$("$build/kestrano-level" verify "$work/recorded.ksr") || status=$?
[ "$status" -eq 1 ] && [ "$verified" = "$work/recorded.ksr: lost (ESC), score 10, 1 level, 2 keys" ] ||
    fail "the recorded game verifies with status $status as: $verified"
echo "window test: the game recorded in the window verifies: ${verified#*: }"
(SDL_AUDIODRIVER=dummy exec "$build/kestrano" --replay "$work/recorded.ksr" --pace 5000) >"$work/game.log" 2>&1 &
game_pid=$!
watch_the_recorded_game
echo "window test: the recorded game watched in the window shows the game's pictures and ends with status 0"
# A name typed with a letter outside ASCII: "Zo\u00EB" arrives as the window's UTF-8 text and is stored in
# code page 437, where e with diaeresis is 137. A level won with 110 at the third step gives the prompt.
mkdir "$work/name"
printf '21A8%0276d%104s' 0 '' >"$work/name/LEVEL1.KSL"
mkdir "$work/name-headless"
cp "$work/name/LEVEL1.KSL" "$work/name-headless/"
printf 'SHOT name-menu ENTER SHOT name-level RIGHT RIGHT RIGHT SHOT name-won "x" SHOT name-prompt\n' |
    "$build/kestrano-script" --dir "$work/name-headless" --shots "$work/shots" - ||
    fail "kestrano-script could not take the pictures of the won level"
(cd "$work/name" && SDL_AUDIODRIVER=dummy exec "$build/kestrano") >"$work/game.log" 2>&1 &
game_pid=$!
await_window "the second game"
# The level's start and its end box drop keys pressed before they wait: each key goes once the
# window shows the screen that reads it.
same_as_headless name-menu
xdotool key --delay 150 Return
same_as_headless name-level
xdotool key --delay 150 Right Right Right
same_as_headless name-won
xdotool key --delay 150 x
same_as_headless name-prompt
xdotool type --delay 150 'Zoë'
xdotool key --delay 150 Return
tries=0
until [ -s "$work/name/KESTRANO.HIG" ] && [ "$(od -A n -t x1 -j 10 -N 4 "$work/name/KESTRANO.HIG")" = " 5a 6f 89 20" ]; do
    tries=$(( tries + 1 ))
    [ $tries -gt 40 ] && fail "the name is stored as $(od -A n -t x1 -j 10 -N 4 "$work/name/KESTRANO.HIG" 2>&1)"
    sleep 0.25
done
echo "window test: the name typed as Zoë is stored as Z, o and 137 of code page 437"
xdotool key --delay 150 Return
sleep 1
leave_through_exit_game "the second game"

if [ "$sanitized" = --sanitized ] && [ -n "$(ls -A "$work/reports")" ]; then
    cat "$work"/reports/* >&2
    fail "sanitizer reports from the game"
fi
