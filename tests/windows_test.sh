#!/bin/sh
# The Windows build under Wine (Debian's wine64, in a fresh prefix of its own): the unit tests of both suites,
# then the zip unpacked into the prefix and kestrano.exe started as a double-click starts it, under Xvfb and
# driven with xdotool: the check screen and the menu, full screen and back, a level with moves, F12, a score,
# a level saved in the editor, EXIT GAME; the game's recording verified and watched; then --play, --version,
# --where and a usage error's message box. Its pictures are held against kestrano-script's, its files against
# the headless run's, byte for byte. It ends with the start-to-menu times of the window under Wine and of the
# native window, and the menu's idle CPU under Wine.
# Usage: tests/windows_test.sh BUILD_DIR WIN_BUILD_DIR (the native build, for kestrano-script and the window);
# KEEP_WORK=1 keeps the scratch folder with the pictures, their differences and the logs.
set -eu
cd "$(dirname "$0")/.."
. tests/support/test_lib.sh
build="$(cd "$1" && pwd)"
win="$(cd "$2" && pwd)"
source="$(pwd)"
version=$(sed -n 's/^project(kestrano VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip="$win/kestrano-$version-win64.zip"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""

# Wine's own prefix, its player's home (Wine links Pictures there) and no offer to fetch Mono or Gecko.
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME/Pictures"

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    "$WINESERVER" -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    if [ -n "${KEEP_WORK:-}" ]; then echo "windows test: the pictures and logs stay in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    printf 'windows test: %s\n' "$*" >&2
    exit 1
}

say() { printf 'windows test: %s\n' "$*"; }

now() { date +%s.%N; }
seconds_since() { echo "$1 $(now)" | awk '{ printf "%.1f", $2 - $1 }'; }

for tool in "$WINE" "$WINESERVER" iconv Xvfb xdotool import compare convert unzip strings x86_64-w64-mingw32-objdump \
    wixl msiinfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps.sh installs it)"
done
[ -f "$zip" ] || fail "no $zip (make windows builds it)"

# ---- Wine itself, as root, in a fresh prefix -------------------------------------------------------------

# The display is up before Wine first starts: a Wine session takes its screen from the display it began
# with and hands that screen to every program started while it lasts, so a session begun without this
# display would give the game a display-less 1024x768 desktop.
start_xvfb
started=$(now)
"$WINE" wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot: $(cat "$work/wineboot.log")"
[ "$("$WINE" cmd /c echo ready | tr -d '\r')" = ready ] || fail "Wine runs no program in its fresh prefix"
say "$("$WINE" --version) made a fresh prefix as $(id -un) in $(seconds_since "$started") s"

# A Windows path of the prefix as a Unix path.
unix_path() { "$WINE" winepath -u "$1" | tr -d '\r'; }
windows_path() { "$WINE" winepath -w "$1" | tr -d '\r'; }
appdata=$("$WINE" cmd /c echo %APPDATA% | tr -d '\r')
temporary=$(unix_path "$("$WINE" cmd /c echo %TEMP% | tr -d '\r')")
data=$(unix_path "$appdata\\KESTRANO")

# ---- The unit tests ----------------------------------------------------------------------------------

# Each skipped test with the reason it gave, from a suite's output.
skips_of() {
    cat "$@" | tr -d '\r' | awk '/^\[ RUN      \]/ { name = $4; reason = ""; skipped = 0; next }
         / Skipped$/ { skipped = 1; next }
         /^\[  SKIPPED \]/ && skipped { print "  skipped " name ": " reason; skipped = 0; next }
         skipped { reason = reason (reason == "" ? "" : " ") $0 }'
}

# Runs a suite in SHARDS processes at once, each its share of the tests; then the tests that start a
# hundred programs at once (the SharedFolder suite) alone, so that they never start them beside the rest.
run_suite() {  # run_suite NAME SHARDS
    shard=0
    pids=""
    while [ $shard -lt "$2" ]; do
        GTEST_TOTAL_SHARDS=$2 GTEST_SHARD_INDEX=$shard "$WINE" "$win/$1.exe" --gtest_color=no \
            --gtest_filter=-SharedFolder.* >"$work/$1.$shard.log" 2>&1 &
        pids="$pids $!"
        shard=$(( shard + 1 ))
    done
    status=0
    for pid in $pids; do wait "$pid" || status=1; done
    "$WINE" "$win/$1.exe" --gtest_color=no --gtest_filter=SharedFolder.* >"$work/$1.alone.log" 2>&1 || status=1
    passed=$(cat "$work/$1".*.log | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
    skipped=$(skips_of "$work/$1".*.log | wc -l)
    failed=$(cat "$work/$1".*.log | grep -c '^\[  FAILED  \] [A-Za-z].*(' || true)
    say "$1 under Wine: $passed passed, $failed failed, $skipped skipped"
    skips_of "$work/$1".*.log
    if [ $status -ne 0 ] || [ "$failed" -ne 0 ] || [ "$passed" -eq 0 ]; then
        grep -h -B 30 '^\[  FAILED  \] [A-Za-z].*(' "$work/$1".*.log >&2 || cat "$work/$1".*.log >&2
        fail "$1 failed under Wine"
    fi
}

started=$(now)
run_suite kestrano_sdl_tests 1
run_suite kestrano_tests "$(nproc 2>/dev/null | awk '{ print ($1 > 8 ? 8 : ($1 < 2 ? 2 : $1)) }')"
say "the unit tests took $(seconds_since "$started") s under Wine"

# ---- The game, as a player gets it --------------------------------------------------------------------

# The game starts in a session of its own, as a player's first double-click does: the unit tests' session
# is ended and awaited. The screen Wine reports for the prefix is the display's, which the scales below
# stand on.
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w
wine_screen=$("$WINE" wmic path Win32_VideoController get CurrentHorizontalResolution,CurrentVerticalResolution |
    iconv -f UTF-16LE -t UTF-8 | tr -d '\r\357\273\277' | awk 'NR == 2 { print $1 "x" $2 }')
display_screen=$(xdotool getdisplaygeometry | tr ' ' x)
[ "$wine_screen" = "$display_screen" ] ||
    fail "Wine reports a ${wine_screen:-unknown} screen for the prefix, not the ${display_screen} of the test's display $DISPLAY"
say "Wine's screen for the prefix is the test display's $display_screen"
mkdir "$work/headless" "$work/shots" "$work/checked"
cp "$source"/levels/*.KSL "$work/headless/"
# The check screen, taken at its pause, and a whole run, each as kestrano-script draws them.
echo 'SHOT check' | "$build/kestrano-script" --pause-shots --dir "$work/checked" --shots "$work/shots" - ||
    fail "kestrano-script could not take the check screen"
KEYS='SHOT menu ENTER SHOT game RIGHT SHOT moved ESC SHOT lost ENTER SHOT name "WINE" ENTER ENTER SHOT menu-again
DOWN ENTER SHOT chooser ESC SHOT editor "+" "+" ENTER RIGHT "+" ENTER F1 SHOT savename "MINE" ENTER SHOT saved'
echo "$KEYS" | "$build/kestrano-script" --dir "$work/headless" --shots "$work/shots" - ||
    fail "kestrano-script could not take the pictures"

games="$WINEPREFIX/drive_c/Games"
mkdir -p "$games"
unzip -q "$zip" -d "$games"
folder="C:\\Games\\kestrano-$version-win64"
[ "$(ls "$games/kestrano-$version-win64/levels" | wc -l)" = "$(ls "$source"/levels/*.KSL | wc -l)" ] ||
    fail "the zip's levels are not the pack's"
# The zip holds the programs, SDL2.dll, the pack, the two licences and the README, the texts with Windows'
# line ends, the fonts' licence whole.
unpacked="$games/kestrano-$version-win64"
zipped=$(LC_ALL=C ls "$unpacked" | tr '\n' ' ')
[ "$zipped" = "FONTS-LICENSE.txt LICENSE.txt README.txt SDL2.dll kestrano-level.exe kestrano-script.exe kestrano.exe levels " ] ||
    fail "the zip holds $zipped"
for text in FONTS-LICENSE.txt LICENSE.txt README.txt; do
    [ "$(tr -d '\r' <"$unpacked/$text" | wc -l)" = "$(grep -c "$(printf '\r')\$" "$unpacked/$text")" ] ||
        fail "$text has lines without Windows' line end"
done
[ "$(head -n 1 "$unpacked/FONTS-LICENSE.txt" | tr -d '\r')" = "Attribution-ShareAlike 4.0 International" ] &&
    tail -n 1 "$unpacked/FONTS-LICENSE.txt" | grep -q "creativecommons.org" ||
    fail "FONTS-LICENSE.txt is not the whole CC-BY-SA-4.0"
say "the zip holds the programs, SDL2.dll, the pack, LICENSE.txt, FONTS-LICENSE.txt and README.txt"

# Each program carries its icon, its version and its manifest: resources of the types RT_ICON (3),
# RT_GROUP_ICON (14), RT_VERSION (16) and RT_MANIFEST (24), the version the project's.
for program in kestrano kestrano-level kestrano-script; do
    exe="$games/kestrano-$version-win64/$program.exe"
    types=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n '/The .rsrc Resource Directory section/,/^$/p' |
        sed -n 's/^0.. \{3\}Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' | tr '\n' ' ')
    [ "$types" = "3 e 10 18 " ] || fail "$program.exe holds the resource types $types"
    images=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n '/The .rsrc Resource Directory section/,/^$/p' |
        awk '/^0..   Entry: ID: 0x0*3,/ { getline; sub(/.*IDs: /, ""); print; exit }')
    [ "$images" = "$(identify "$win/resources/kestrano.ico" | wc -l)" ] ||
        fail "$program.exe holds $images icon images of the icon's $(identify "$win/resources/kestrano.ico" | wc -l)"
    strings -el "$exe" | grep -qx "$version" || fail "$program.exe names no version $version"
    strings "$exe" | grep -q 'PerMonitorV2' || fail "$program.exe has no per-monitor DPI awareness"
done
say "each program carries its icon, the version $version and its manifest (per-monitor DPI awareness)"
# The icon's images, one for each size Explorer, the taskbar and the title bar ask for: the figure on a
# clear ground (corners clear, the middle opaque).
sizes=$(identify -format '%w ' "$win/resources/kestrano.ico")
[ "$sizes" = "16 24 32 48 64 128 256 " ] || fail "the icon's images are $sizes px"
frame=0
for size in $sizes; do
    alpha=$(convert "$win/resources/kestrano.ico[$frame]" -format '%[fx:p{0,0}.a] %[fx:p{w-1,h-1}.a] %[fx:p{w/2,h/2}.a]' info:)
    [ "$alpha" = "0 0 1" ] || fail "the icon's $size px image has the alphas $alpha at its corners and middle"
    frame=$(( frame + 1 ))
done
say "the icon holds the figure at ${sizes% } px"

# Explorer's double-click: the program opened through the shell, in its own folder, with no console.
started=$(now)
"$WINE" start /wait /d "$folder" "$folder\\kestrano.exe" >"$work/game.log" 2>&1 &
game_pid=$!
await_window "the double-clicked game"
window_seconds=$(seconds_since "$started")
take_window_scale

# The free memory's figure stands on the check screen's row 6 from column 25 on, 40 rows below the top.
same_as_headless check 8 "192,120 639,135"
same_as_headless menu
menu_seconds=$(seconds_since "$started")
[ "$(ls -A "$data")" = "$(ls -A "$source/levels")" ] || fail "the data folder holds $(ls "$data" | tr '\n' ' ')"
say "the double-click seeded $appdata\\KESTRANO with the pack and shows the menu after $menu_seconds s"

# Full screen and back, with F11 and with Alt+Enter: the window covers the screen with the menu at the
# largest whole scale in its middle, then has its own size again.
window_size() { xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }'; }
wait_for_size() {  # wait_for_size WxH WHAT
    tries=0
    until [ "$(window_size)" = "$1" ]; do
        tries=$(( tries + 1 ))
        [ $tries -gt 40 ] && fail "$2: the window is $(window_size), not $1"
        sleep 0.25
    done
}
windowed=$(window_size)
set -- $(xdotool getdisplaygeometry)
screen_w=$1 screen_h=$2
full=$(( screen_w / 640 < screen_h / 480 ? screen_w / 640 : screen_h / 480 ))
convert "$work/shots/menu.png" -sample "$(( 100 * full ))%" "$work/menu-full-expected.png"
for toggle in F11 alt+Return; do
    xdotool key --delay 100 "$toggle"
    wait_for_size "${screen_w}x$screen_h" "$toggle"
    crop="$(( 640 * full ))x$(( 480 * full ))+$(( (screen_w - 640 * full) / 2 ))+$(( (screen_h - 480 * full) / 2 ))"
    tries=0
    until import -window root -crop "$crop" +repage "$work/menu-full.png" &&
        [ "$(compare -metric AE "$work/menu-full-expected.png" "$work/menu-full.png" /dev/null 2>&1 || true)" = 0 ]; do
        tries=$(( tries + 1 ))
        [ $tries -gt 40 ] && fail "$toggle: the full screen's middle is not the menu at scale $full"
        sleep 0.25
    done
    xdotool key --delay 100 "$toggle"
    wait_for_size "$windowed" "$toggle again"
done
same_as_headless menu
say "F11 and Alt+Enter each lay the menu over the ${screen_w}x$screen_h screen at scale $full, and back to $windowed"

# The menu's wait sleeps: the CPU of the game's process and of Wine's server over three seconds.
# (Other Wine sessions may run beside this one, another test's among them: their processes are not ours.)
of_prefix() {  # the processes named NAME of this prefix
    for pid in $(pgrep -x "$1" || true); do
        if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "WINEPREFIX=$WINEPREFIX"; then echo "$pid"; fi
    done
}
ticks() { for pid in "$@"; do awk '{ print $14 + $15 }' "/proc/$pid/stat"; done | awk '{ s += $1 } END { print s + 0 }'; }
game=$(of_prefix kestrano.exe)
server=$(of_prefix 'wineserver(64)?')
[ -n "$game" ] || fail "no process kestrano.exe"
before_game=$(ticks $game) before_server=$(ticks $server)
sleep 3
game_cpu=$(( ($(ticks $game) - before_game) * 100 / (3 * $(getconf CLK_TCK)) ))
server_cpu=$(( ($(ticks $server) - before_server) * 100 / (3 * $(getconf CLK_TCK)) ))
say "waiting in the menu: kestrano.exe $game_cpu % of a CPU, Wine's server $server_cpu %"
[ "$game_cpu" -le 5 ] || fail "the menu's wait takes $game_cpu % of a CPU under Wine"

# A level with a move, F12 into the player's Pictures\KESTRANO, the end box, a score.
xdotool key --delay 100 Return
same_as_headless game
expect_f12_picture "$HOME/Pictures/KESTRANO/KESTRANO-001.png" game
say "F12 wrote the level's picture into Pictures\\KESTRANO, as kestrano-script draws it"
xdotool key --delay 100 Right
same_as_headless moved
xdotool key --delay 150 Escape
same_as_headless lost
xdotool key --delay 150 Return
same_as_headless name
xdotool type --delay 150 WINE
xdotool key --delay 150 Return Return
same_as_headless menu-again
# The score and the name as the headless run keeps them; the date and the time are the clock's.
[ "$(head -c 33 "$data/KESTRANO.HIG")" = "$(head -c 33 "$work/headless/KESTRANO.HIG")" ] ||
    fail "KESTRANO.HIG begins '$(head -c 33 "$data/KESTRANO.HIG")'"
say "the score is kept in KESTRANO.HIG as on Linux"

# The editor: a new level, two tiles, saved as MINE.
xdotool key --delay 150 Down Return
same_as_headless chooser
xdotool key --delay 150 Escape
same_as_headless editor
xdotool key --delay 150 plus plus Return Right plus Return F1
same_as_headless savename
xdotool type --delay 150 MINE
xdotool key --delay 150 Return
same_as_headless saved
cmp "$data/MINE.KSL" "$work/headless/MINE.KSL" || fail "MINE.KSL differs from the headless run's"
say "the editor saved MINE.KSL byte for byte as on Linux"

# EXIT GAME, from START GAME's place: the program ends, and so does the shell's start, with status 0.
xdotool key --delay 150 Up
leave_through_exit_game "the double-clicked game"
say "out through EXIT GAME with status 0"

# ---- The recorded game ------------------------------------------------------------------------------

# The double-clicked game recorded its one game beside the data folder; it plays back to the same end on
# Linux and under Wine, and watched in the window it shows the game's pictures, a "." a move.
recordings=$(unix_path "$appdata\\KESTRANO-recordings")
[ "$(ls "$recordings")" = GAME-000001.KSR ] || fail "the recordings folder holds '$(ls "$recordings" 2>&1)'"
status=0
verified=$("$build/kestrano-level" verify "$recordings/GAME-000001.KSR") || status=$?
[ "$status" -eq 1 ] && [ "${verified#*: }" = "lost (ESC), score 10, 1 level, 2 keys" ] ||
    fail "the game recorded under Wine verifies with status $status as: $verified"
status=0
"$WINE" "$games/kestrano-$version-win64/kestrano-level.exe" verify "$(windows_path "$recordings/GAME-000001.KSR")" \
    >"$work/verified.txt" || status=$?
verified_here=$(tr -d '\r' <"$work/verified.txt")
[ "$status" -eq 1 ] && [ "${verified_here#*: }" = "${verified#*: }" ] ||
    fail "kestrano-level.exe verifies the recording with status $status as: $verified_here"
say "the game was recorded into $appdata\\KESTRANO-recordings and verifies on Linux and Windows: ${verified#*: }"
# A bare recording name, as the docs show it, is the recordings folder's when the current folder lacks it.
"$WINE" "$games/kestrano-$version-win64/kestrano.exe" --watch GAME-000001.KSR \
    --pace 5000 >"$work/game.log" 2>&1 &
game_pid=$!
watch_the_recorded_game
say "kestrano.exe --watch GAME-000001.KSR shows the recorded game's pictures and ends with status 0"

# ---- --play, --version, --where and a usage error -------------------------------------------------
# A game of one level as --play starts it: its menu, the level, ESC, the end box, back to the menu, EXIT GAME.
play_alone_and_lose() {  # play_alone_and_lose WHAT
    await_window "$1"
    same_as_headless play-menu
    xdotool key --delay 150 Return
    same_as_headless play-level
    xdotool key --delay 150 Escape
    same_as_headless play-lost
    xdotool key --delay 150 Return
    same_as_headless play-menu
    leave_through_exit_game "$1"
}

# A level of its own as level 1, in a scratch folder that is gone after the game; the data folder untouched.
printf '21A8%0276d%104s' 0 '' >"$work/mine.ksl"
mkdir "$work/alone"
cp "$work/mine.ksl" "$work/alone/LEVEL1.KSL"
echo 'SHOT play-menu ENTER SHOT play-level ESC SHOT play-lost' | "$build/kestrano-script" --dir "$work/alone" --shots "$work/shots" - ||
    fail "kestrano-script could not take the pictures of the level alone"
held=$(ls -l "$data")
"$WINE" "$games/kestrano-$version-win64/kestrano.exe" --play "$(windows_path "$work/mine.ksl")" \
    >"$work/game.log" 2>&1 &
game_pid=$!
play_alone_and_lose "--play"
[ -z "$(ls "$temporary" | grep '^kestrano-play' || true)" ] || fail "--play left $(ls "$temporary")"
[ "$(ls -l "$data")" = "$held" ] || fail "--play changed the data folder"
[ "$(ls "$recordings")" = GAME-000001.KSR ] || fail "--play recorded its game: $(ls "$recordings")"
say "--play played the level alone and left no scratch folder"

out=$("$WINE" "$games/kestrano-$version-win64/kestrano.exe" --version | tr -d '\r' | head -n 1)
[ "$out" = "kestrano $version" ] || fail "--version says '$out'"
out=$("$WINE" "$games/kestrano-$version-win64/kestrano.exe" --where | tr -d '\r')
pictures="$("$WINE" cmd /c echo %USERPROFILE% | tr -d '\r')\\Pictures\\KESTRANO"
[ "$out" = "$(printf 'data folder: %s\npictures:    %s\nrecordings:  %s' "$appdata\\KESTRANO" "$pictures" \
    "$appdata\\KESTRANO-recordings")" ] || fail "--where says: $out"
# Each line the programs print ends as Windows ends a line, in CR LF.
for program in kestrano kestrano-level kestrano-script; do
    "$WINE" "$unpacked/$program.exe" --help >"$work/help.txt" 2>&1 || fail "$program.exe --help ended with status $?"
    [ "$(grep -c "$(printf '\r')\$" "$work/help.txt")" = "$(wc -l <"$work/help.txt")" ] ||
        fail "$program.exe --help prints lines without Windows' line end"
done
# Wildcards as cmd and PowerShell hand them over: kestrano-level.exe expands them itself, in any letter case,
# to the levels kestrano-level on Linux checks through the shell's expansion.
checked_here() {  # checked_here FOLDER PATTERN: the check's lines in the folder, sorted
    (cd "$1" && "$WINE" "$unpacked/kestrano-level.exe" check "$2") | tr -d '\r' | LC_ALL=C sort
}
[ "$(checked_here "$unpacked" 'levels\*.ksl')" = "$(cd "$source" && "$build/kestrano-level" check levels/*.KSL |
    sed 's|^levels/|levels\\|' | LC_ALL=C sort)" ] || fail "kestrano-level.exe check levels\*.ksl says: $(checked_here "$unpacked" 'levels\*.ksl')"
[ "$(checked_here "$unpacked/levels" 'level?.KsL')" = "$(cd "$source/levels" && "$build/kestrano-level" check LEVEL?.KSL |
    LC_ALL=C sort)" ] || fail "kestrano-level.exe check level?.KsL says: $(checked_here "$unpacked/levels" 'level?.KsL')"
say "kestrano-level.exe check levels\*.ksl and level?.KsL check the levels the patterns match in any letter case"
# Without a console (as from Explorer) the program's words are a message box, whose picture stays as
# NAME-box.png; its OK ends the program: a usage error with 2, the help with 0.
expect_message_box() {  # expect_message_box NAME STATUS ARGUMENT
    "$WINE" start /wait /d "$folder" "$folder\\kestrano.exe" "$3" >"$work/game.log" 2>&1 &
    game_pid=$!
    await_window "the message box of $1"
    import -window "$window" "$work/$1-box.png"
    xdotool key --delay 150 Return
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq "$2" ] || fail "the message box of $1 ended with status $status"
}
expect_message_box usage-error 2 --bogus
expect_message_box help 0 --help
say "--version and --where print their answers in CR LF lines; without a console the help and a usage error are message boxes"

# A double double-click on a fresh data folder: both copies seed it, both play.
rm -rf "$data"
for copy in 1 2; do
    "$WINE" start /wait /d "$folder" "$folder\\kestrano.exe" >"$work/copy$copy.log" 2>&1 &
    eval "copy${copy}_pid=\$!"
done
# The game's windows on screen; a window that closes meanwhile is no failure of the search.
shown() { xdotool search --onlyvisible --name '^KESTRANO$' 2>/dev/null || true; }
# Waits until the game shows COUNT windows, at most half a minute; fails with WHY.
await_shown() {  # await_shown COUNT WHY
    tries=0
    until [ "$(shown | wc -l)" -eq "$1" ]; do
        tries=$(( tries + 1 ))
        [ $tries -gt 120 ] && fail "$2 ($(shown | wc -l) windows shown)"
        sleep 0.25
    done
}
await_shown 2 "two starts at once did not open two windows"
# Started at once, each before the other's window shows, the two windows may open in one place: each is
# raised to be looked at.
for window in $(shown); do
    xdotool windowraise "$window"
    same_as_headless menu
done
[ "$(ls -A "$data")" = "$(ls -A "$source/levels")" ] || fail "two starts at once left $(ls -a "$data" | tr '\n' ' ')"
# Out of each through EXIT GAME, one after the other. With two windows Wine gives the keys to the one it
# holds active, which a click makes, as a player's would.
leave_both_copies() {
    for left in 1 0; do
        window=$(shown | head -n 1)
        xdotool windowraise "$window" mousemove --window "$window" 8 8 click 1 2>/dev/null || true
        xdotool key --delay 150 Down Down Down Down Return
        await_shown $left "a copy of the two did not end after EXIT GAME"
    done
}
leave_both_copies
for pid in "$copy1_pid" "$copy2_pid"; do
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "a copy of the two ended with status $status: $(cat "$work"/copy*.log)"
done
say "two starts at once on a fresh data folder both played, and the folder holds the pack and nothing else"

# A second copy started while the first shows its window opens a step right of and below it, as Windows
# cascades a new window, rather than over it.
place_of() { xdotool getwindowgeometry "$1" | awk '/Position:/ { print $2 }'; }
"$WINE" start /d "$folder" "$folder\\kestrano.exe" >"$work/game.log" 2>&1
await_window "the first copy"
first=$window
same_as_headless menu
"$WINE" start /d "$folder" "$folder\\kestrano.exe" >"$work/game.log" 2>&1
await_shown 2 "the second copy opened no window"
second=$(shown | grep -vx "$first")
set -- $(place_of "$first" | tr , ' ') $(place_of "$second" | tr , ' ')
[ $(( $3 - $1 )) -gt 0 ] && [ $(( $3 - $1 )) -eq $(( $4 - $2 )) ] ||
    fail "the second copy's window opened at $3,$4 beside the first's at $1,$2"
cascade="$(( $3 - $1 )) px"
leave_both_copies
say "a second copy's window opens $cascade right of and below the first's, as Windows cascades it"

# ---- The installer ------------------------------------------------------------------------------------

# The MSI installed for one player without a question (/qn), as an older version first, then upgraded in
# place and removed again; the player's data folder, with a score and a level of their own, stays through
# all of it. The older version is the same installer built with a lower version number.
msi="$win/kestrano-$version-win64.msi"
[ -f "$msi" ] || fail "no $msi (make windows builds it)"
(cd "$win" && wixl -a x64 -D Version=0.9.0 -o "$work/older.msi" installer/kestrano.wxs) >"$work/wixl.log" 2>&1 ||
    fail "wixl could not build the older installer: $(cat "$work/wixl.log")"
cp "$work/headless/KESTRANO.HIG" "$work/headless/MINE.KSL" "$data/"
installed_here="$("$WINE" cmd /c echo %LOCALAPPDATA% | tr -d '\r')\\Programs\\KESTRANO"
installed=$(unix_path "$installed_here")
shortcut="$(unix_path "$appdata")/Microsoft/Windows/Start Menu/Programs/KESTRANO.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
classes='HKCU\Software\Classes'
product_of() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }'; }
# The data of a registry value (NAME, or the key's default value without one); "" when there is none.
registry_value() {  # registry_value KEY [NAME]
    if [ -n "${2:-}" ]; then set -- "$1" /v "$2"; else set -- "$1" /ve; fi
    "$WINE" reg query "$@" 2>/dev/null | tr -d '\r' | sed -n 's/^    .*    REG_[A-Z_]*    //p'
}
has_key() { "$WINE" reg query "$1" >/dev/null 2>&1; }
# What an installed version holds: the zip's files byte for byte, the Start menu's shortcut to the game,
# its entry among the installed apps, the file types opening in the game.
check_installed() {  # check_installed VERSION PRODUCT
    diff -r "$unpacked" "$installed" >"$work/installed.diff" 2>&1 ||
        fail "version $1 installed other files than the zip's: $(cat "$work/installed.diff")"
    [ -f "$shortcut" ] && strings "$shortcut" | grep -qxF "$installed_here\\kestrano.exe" ||
        fail "version $1 made no Start menu shortcut to $installed_here\\kestrano.exe"
    for field in "DisplayName KESTRANO" "DisplayVersion $1" "Publisher The KESTRANO developers"; do
        [ "$(registry_value "$uninstall_key\\$2" "${field%% *}")" = "${field#* }" ] ||
            fail "version $1 has the ${field%% *} '$(registry_value "$uninstall_key\\$2" "${field%% *}")' among the installed apps"
    done
    for type in $file_types; do
        set -- $(echo "$type" | tr '|' ' ')
        [ "$(registry_value "$classes\\.$1")" = "$2" ] &&
            [ "$(registry_value "$classes\\$2\\shell\\open\\command")" = "\"$installed_here\\kestrano.exe\" $3 \"%1\"" ] ||
            fail "a .$1 file opens with '$(registry_value "$classes\\$2\\shell\\open\\command")'"
    done
}
# The game's file types (desktop/file_types.cmake): extension|Windows' type|kestrano.exe's option, one a word.
file_types=$(sed -n 's/^  "\([^|]*\)|[^|]*|[^|]*|\([^|]*\)|\([^|]*\)|.*/\1|\2|\3/p' "$source/desktop/file_types.cmake")
[ -n "$file_types" ] || fail "desktop/file_types.cmake names no file type"
older=$(product_of "$work/older.msi") newer=$(product_of "$msi")
"$WINE" msiexec /i "$(windows_path "$work/older.msi")" /qn || fail "the older installer ended with status $?"
check_installed 0.9.0 "$older"
say "the installer put version 0.9.0 into $installed_here for this player alone, with its shortcut and file types"

# Waits until the game's windows are gone, so that the next game's window is the one looked at.
await_no_window() { await_shown 0 "the game's window stayed after the game ended"; }

# The Start menu's shortcut starts the installed game in the player's data folder.
"$WINE" start "$(windows_path "$shortcut")" >"$work/game.log" 2>&1
await_window "the Start menu's shortcut"
same_as_headless menu
xdotool key --delay 150 Down Down Down Down Return
tries=0
while [ -n "$(of_prefix kestrano.exe)" ]; do
    tries=$(( tries + 1 ))
    [ $tries -gt 120 ] && fail "the game the shortcut started did not end after EXIT GAME"
    sleep 0.25
done
await_no_window
say "the Start menu's shortcut starts the installed game to its menu"
kept=$(cd "$data" && ls -l && cat ./*)

"$WINE" msiexec /i "$(windows_path "$msi")" /qn || fail "the upgrade ended with status $?"
check_installed "$version" "$newer"
! has_key "$uninstall_key\\$older" || fail "the upgrade left version 0.9.0 among the installed apps"
[ "$(cd "$data" && ls -l && cat ./*)" = "$kept" ] || fail "the upgrade changed the player's data folder"
say "the installer of version $version replaced 0.9.0 in place and kept the player's data folder"

# A level a friend sent and the recorded game, each opened as Explorer opens its type: the command the
# file type names, the file's path for %1. (Wine's shell reads no file types of the player's own.)
mkdir "$work/friend"
cp "$work/mine.ksl" "$work/friend/FRIEND.KSL"
"$WINE" "$installed/kestrano.exe" --play "$(windows_path "$work/friend/FRIEND.KSL")" >"$work/game.log" 2>&1 &
game_pid=$!
play_alone_and_lose "the level double-clicked"
await_no_window
"$WINE" "$installed/kestrano.exe" --replay "$(windows_path "$recordings/GAME-000001.KSR")" >"$work/game.log" 2>&1 &
game_pid=$!
# At its own pace the watch reaches the game's end box, which waits for a key.
await_window "the recording double-clicked"
same_as_headless lost
xdotool key --delay 150 Return
wait_for_the_end "the recording double-clicked" "a key at its end box"
say "a .KSL file opens in the installed game as --play plays it, a .KSR file as --replay watches it"

"$WINE" msiexec /x "$(windows_path "$msi")" /qn || fail "the uninstall ended with status $?"
[ ! -e "$installed" ] || fail "the uninstall left $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start menu's shortcut"
for key in "$uninstall_key\\$newer" 'HKCU\Software\KESTRANO' $(for type in $file_types; do
    echo "$type" | classes="$classes" awk -F'|' '{ print ENVIRON["classes"] "\\." $1, ENVIRON["classes"] "\\" $2 }'; done); do
    ! has_key "$key" || fail "the uninstall left the registry key $key"
done
[ "$(cd "$data" && ls -l && cat ./*)" = "$kept" ] || fail "the uninstall changed the player's data folder"
say "the uninstall took away every file, the shortcut and the registry's entries, and kept the player's data"

# ---- The native window beside it ------------------------------------------------------------------------

mkdir "$work/native"
cp "$source"/levels/*.KSL "$work/native/"
started=$(now)
(cd "$work/native" && SDL_AUDIODRIVER=dummy exec "$build/kestrano") >"$work/game.log" 2>&1 &
game_pid=$!
await_window "the native window"
native_window_seconds=$(seconds_since "$started")
same_as_headless menu
native_seconds=$(seconds_since "$started")
leave_through_exit_game "the native window"
say "start to menu: $menu_seconds s under Wine (double-click, first start; the window after $window_seconds s)," \
    "$native_seconds s in the native window (the window after $native_window_seconds s)"
