# Shell helpers the test scripts source: counted checks in a scratch folder, an Xvfb display, the game's way out.

# Starts a run of checks: the scratch folder $t, removed when the script ends, no failures yet, and
# fail, which tells of one failed check and counts it while the script goes on.
begin_checks() {
    t=$(mktemp -d)
    trap 'rm -rf "$t"' EXIT
    failures=0
    fail() {
        echo "FAILED: $1"
        failures=$((failures + 1))
    }
}

# Ends the run of checks: the message when every check passed, and the number of failures as the status.
end_checks() {
    [ $failures -eq 0 ] && echo "$1"
    exit $failures
}

# Starts Xvfb in the background ($xvfb_pid), a display of the size given (WIDTHxHEIGHT; by default one
# with room for the doubled window), and points DISPLAY at it once it takes connections; Xvfb picks a
# free display number itself and writes it in $work/display. The script's fail ends the run when Xvfb
# does not start. Nothing of the caller's own display (a Wayland one, an SDL video driver asked for)
# stays to take the programs elsewhere.
start_xvfb() {
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1920x1200}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    tries=0
    until [ -n "$(cat "$work/display")" ]; do
        tries=$(( tries + 1 ))
        [ $tries -gt 300 ] && fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(cat "$work/xvfb.log")"
        sleep 0.1
    done
    export DISPLAY=":$(cat "$work/display")"
}

# Waits until the game's window is on screen and focuses it: its id in $window. Fails, with the game's
# log ($work/game.log), when no window shows within a minute, so a program that ended never stalls the run.
await_window() {  # await_window WHAT
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^KESTRANO$' | head -n 1)
    [ -n "$window" ] || fail "no window for $1: $(cat "$work/game.log" 2>/dev/null)"
    xdotool windowfocus --sync "$window"
}

# The test's name in its lines: "window test" for tests/window_test.sh.
test_name=$(basename "$0" .sh | sed 's/_test$/ test/; s/_/ /g')

# The window's scale in $scale; fails unless the window's size is a whole multiple of 640 x 480.
take_window_scale() {
    import -window "$window" "$work/size.png"
    size=$(identify -format '%wx%h' "$work/size.png")
    scale=$(( ${size%x*} / 640 ))
    [ "$scale" -ge 1 ] && [ "$size" = "$(( 640 * scale ))x$(( 480 * scale ))" ] ||
        fail "the window is $size, no whole scale of 640x480"
}

# The number of pixels in which the window differs from kestrano-script's picture NAME
# ($work/shots/NAME.png) at the window's $scale; a text screen's picture (640 x 400) stands between the
# window's black bars. MASK ("x1,y1 x2,y2" of the 640 x 480 screen) is left out of both.
pixels_differing() {  # pixels_differing NAME [MASK]
    # (import can wait for ever on a window that closes while it reads it.)
    timeout 20 import -window "$window" "$work/$1-window.png"
    convert "$work/shots/$1.png" -background black -gravity center -extent 640x480 \
        -sample "$(( 100 * scale ))%" "$work/$1-expected.png"
    if [ -n "${2:-}" ]; then
        scaled=$(echo "$2" | awk -v s="$scale" -F'[ ,]' '{ print $1 * s "," $2 * s " " ($3 + 1) * s - 1 "," ($4 + 1) * s - 1 }')
        for picture in expected window; do
            convert "$work/$1-$picture.png" -fill black -draw "rectangle $scaled" "$work/$1-$picture.png"
        done
    fi
    compare -metric AE "$work/$1-expected.png" "$work/$1-window.png" "$work/$1-diff.png" 2>&1 || true
}

# Waits until the window shows kestrano-script's picture NAME, at most TRIES quarter seconds (80 by
# default; a busy machine may take a while to draw it), and says so; fails with the pixels that differ.
same_as_headless() {  # same_as_headless NAME [TRIES [MASK]]
    tries=0
    until [ "$(pixels_differing "$1" "${3:-}")" = 0 ]; do
        tries=$(( tries + 1 ))
        [ $tries -gt "${2:-80}" ] && fail "$1: $(pixels_differing "$1" "${3:-}") pixels differ from kestrano-script's picture"
        sleep 0.25
    done
    echo "$test_name: $1 matches kestrano-script's picture pixel for pixel at scale $scale"
}

# Presses F12 in the window and waits until the picture file PATH is written whole; fails when it is not
# there after ten seconds, or when it differs from kestrano-script's picture $work/shots/NAME.png. The
# script's fail ends the run.
expect_f12_picture() {  # expect_f12_picture PATH NAME
    xdotool key --delay 100 F12
    tries=0
    until [ -s "$1" ] && identify "$1" >/dev/null 2>&1; do
        tries=$(( tries + 1 ))
        [ $tries -gt 40 ] && fail "F12 wrote no $1"
        sleep 0.25
    done
    [ "$(compare -metric AE "$work/shots/$2.png" "$1" /dev/null 2>&1 || true)" = 0 ] ||
        fail "the F12 picture $1 differs from kestrano-script's $2"
}

# Waits until the game process ($game_pid) ends with status 0; fails as "$1 did not end after $2" when
# it is still there after 30 s, or with the status and the game's log ($work/game.log) for any other
# end. The script's fail ends the run.
wait_for_the_end() {
    tries=0
    while kill -0 "$game_pid" 2>/dev/null; do
        tries=$(( tries + 1 ))
        [ $tries -gt 300 ] && fail "$1 did not end after $2"
        sleep 0.1
    done
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "$1 ended with status $status: $(cat "$work/game.log")"
}

# Picks "EXIT GAME" in the window's menu and waits until the game process ends, as wait_for_the_end.
leave_through_exit_game() {
    xdotool key --delay 150 Down Down Down Down Return
    wait_for_the_end "$1" "EXIT GAME"
}

# Watches the game recorded by the window tests (a move, then ESC) in the watch just started as $game_pid:
# held at its start with Space, a move for each "." and its end box until a key, each picture as
# kestrano-script's pictures game, moved and lost (the script's same_as_headless); then waits for the watch
# to end with status 0, as wait_for_the_end.
watch_the_recorded_game() {
    await_window "the watch"
    xdotool key --delay 150 space
    same_as_headless game
    xdotool key --delay 150 period
    same_as_headless moved
    xdotool key --delay 150 period
    same_as_headless lost
    xdotool key --delay 150 Return
    wait_for_the_end "the watch" "a key at its end box"
}
