#!/bin/sh
# The window on any X server: under Xvfb alone (no window manager, as in a kiosk) and under Xvfb with a
# window manager (openbox), on a 1280 x 1024 and a 1920 x 1080 screen. The window opens at the largest
# whole scale that fits the screen, and after F11, F11 again and a resize the screen still holds the whole
# menu at a whole scale, pixel for pixel as kestrano-script draws it. Usage: tests/window_fit_test.sh BUILD_DIR
set -eu
cd "$(dirname "$0")/.."
. tests/support/test_lib.sh
build="$(cd "${1:-build}" && pwd)"
source="$(pwd)"
work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
game_pid=""

stop_display() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    game_pid="" wm_pid="" xvfb_pid=""
}
cleanup() {
    stop_display
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "window fit test ($case): $*" >&2
    exit 1
}
case="set-up"

for tool in Xvfb openbox xdotool xwininfo import compare convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps.sh window installs it)"
done

mkdir "$work/shots" "$work/headless"
cp "$source/levels/LEVEL1.KSL" "$work/headless/"
echo 'SHOT menu' | "$build/kestrano-script" --dir "$work/headless" --shots "$work/shots" - ||
    fail "kestrano-script could not take the menu's picture"

# Openbox, which tells when it runs by the command it starts then.
start_window_manager() {
    HOME="$work/home" openbox --sm-disable --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    tries=0
    until [ -e "$work/wm-ready" ]; do
        tries=$(( tries + 1 ))
        [ $tries -gt 300 ] && fail "openbox did not start: $(cat "$work/wm.log")"
        sleep 0.1
    done
}

# The window's place and size on the screen: x y width height (xwininfo's, since xdotool counts a
# window manager's frame twice in the place).
geometry() {
    xwininfo -id "$window" | awk -F: '
        /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
        /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
        END { print x + 0, y + 0, w + 0, h + 0 }'
}

# "scale S window WxH+X+Y, pixels differing: N": the window's place, and the pixels in which the screen
# differs from the menu drawn at the largest whole scale S that the window's size holds, centred in it
# as the window draws it. The window must lie on the screen.
menu_differs() {
    set -- $(geometry)
    x=$1 y=$2 w=$3 h=$4
    s=$(( w / 640 )); [ $(( h / 480 )) -lt "$s" ] && s=$(( h / 480 ))
    where="scale $s window ${w}x${h}+${x}+${y}"
    [ "$s" -ge 1 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $(( x + w )) -le "$screen_w" ] &&
        [ $(( y + h )) -le "$screen_h" ] || { echo "$where, off the screen: -"; return; }
    left=$(( x + (w - 640 * s) / 2 )) top=$(( y + (h - 480 * s) / 2 ))
    import -window root -crop "$(( 640 * s ))x$(( 480 * s ))+$left+$top" +repage "$work/seen.png"
    convert "$work/shots/menu.png" -sample "$(( 100 * s ))%" "$work/expected.png"
    echo "$where, pixels differing: $(compare -metric AE "$work/expected.png" "$work/seen.png" /dev/null 2>&1 || true)"
}

# Waits until the screen holds the whole menu at a whole scale (at the scale given, when one is); the
# window may take a while to settle after a change.
whole_menu() {
    what="$1" want="${2:-}"
    tries=0
    until said=$(menu_differs) && [ "${said##* }" = 0 ] && { [ -z "$want" ] || [ "${said%% window*}" = "scale $want" ]; }; do
        tries=$(( tries + 1 ))
        [ $tries -gt 80 ] && fail "$what: $said (want the whole menu${want:+ at scale $want})"
        sleep 0.25
    done
    echo "window fit test ($case): $what: the whole menu, ${said%%, pixels*}"
}

# One screen, with or without a window manager: the first scale, full screen and back, a resize.
check_screen() {
    manager=$1 screen_w=${2%x*} screen_h=${2#*x} first_scale=$3
    case="$manager, $2"
    # Each screen starts afresh: no game folder, window manager's home or readiness mark of the one before.
    rm -rf "$work/wm-ready" "$work/home" "$work/game"
    start_xvfb "$2"
    [ "$manager" = openbox ] && start_window_manager
    mkdir "$work/game" && cp "$source/levels/LEVEL1.KSL" "$work/game/"
    (cd "$work/game" && SDL_AUDIODRIVER=dummy exec "$build/kestrano") >"$work/game.log" 2>&1 &
    game_pid=$!
    await_window "the game"
    whole_menu "at the start" "$first_scale"
    xdotool key --delay 100 F11
    whole_menu "full screen" "$(( screen_w / 640 < screen_h / 480 ? screen_w / 640 : screen_h / 480 ))"
    set -- $(geometry)
    [ "$3x$4" = "${screen_w}x$screen_h" ] || fail "full screen is a window of $3x$4"
    xdotool key --delay 100 F11
    whole_menu "back from full screen" "$first_scale"
    xdotool windowsize "$window" 1000 700
    whole_menu "resized to 1000 x 700" 1
    leave_through_exit_game "the game"
    stop_display
}

# A screen, its window manager, and the first scale: the largest whole one whose window, with the
# frame a window manager draws round it, fits the screen (openbox's border does not fit beside a 2x
# window on a screen 1280 wide).
check_screen none 1280x1024 2
check_screen none 1920x1080 2
check_screen openbox 1280x1024 1
check_screen openbox 1920x1080 2
