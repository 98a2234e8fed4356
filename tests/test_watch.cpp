// Tests of watching a replay: the same pictures as the game showed, its pace, and the keys that change it.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "platform/screen/screen_state.h"
#include "shell/replay_watch.h"
#include "tests/support/game_test_support.h"

namespace {

using Picture = std::array<std::uint8_t, 640 * 480>;

// Filled by keepPicture, which as a hook without arguments has nowhere else to put its result. It
// must be cleared before each run that is to be compared.
std::vector<Picture> pictures;

// Keeps the screen when it is the graphics surface and differs from the last one kept.
void keepPicture() {
    if (!screenState().inGraphics) return;
    const Picture& now = screenState().surface.pixels;
    // A refused step changes nothing on the screen, so a game and its watch may stop a different
    // number of times at the same picture. Dropping repeats makes the two lists comparable.
    if (pictures.empty() || pictures.back() != now) pictures.push_back(now);
}

// Two levels: money, steps refused at the edge and at a wall, a key that is no move, diving gear, water,
// and a skull that ends the game on the second level.
const char* const GAME = "ENTER RIGHT \"x\" UP RIGHT DOWN RIGHT DOWN DOWN LEFT LEFT LEFT RIGHT RIGHT RIGHT";

// Plays GAME through the whole program, which records it to game.ksr, then decodes that file. The
// pictures seen at the key waits go to shown. This leaves its own trace and pictures behind, so
// callers clear the pictures and start the platform again before they watch.
Replay recordedGame(const TempDir& dir, std::vector<Picture>& shown) {
    writeFile(dir.file("LEVEL1.KSL"), levelOf({"2113", "0006", "8773"}));
    writeFile(dir.file("LEVEL2.KSL"), levelOf({"23A4"}));
    pictures.clear();
    HeadlessSetup setup;
    setup.beforeEachWait = keepPicture;
    runScript(GAME, dir.path, std::move(setup), RecordTarget{dir.file("game.ksr"), "", "1"});
    shown = pictures;
    return decodeReplay(readFile(dir.file("game.ksr"))).replay;
}

// The game is captured at its key waits and the watch at its pauses, since a watch that is not
// paused waits for no key.
TEST(Watch, ShowsThePicturesTheGameShowedInTheirOrder) {
    TempDir dir;
    std::vector<Picture> played;
    Replay replay = recordedGame(dir, played);
    ASSERT_EQ(replay.outcome.how, GameHow::LOST_NO_LIFE);

    pictures.clear();
    HeadlessSetup setup;
    setup.atEachPause = keepPicture;
    headlessStart(std::move(setup));
    WatchEnd end = watchReplay(replay);
    EXPECT_FALSE(end.left);
    EXPECT_EQ(end.playback.end, PlaybackEnd::LOST);
    EXPECT_EQ(end.moves, replayKeyCount(replay));
    // The game's pictures begin with the menu, which the watch never pauses on, and go on past the end box.
    ASSERT_GT(played.size(), pictures.size());
    // Keeps the loop below from passing with hardly a picture to compare.
    ASSERT_GE(pictures.size(), 8u);
    // Picture n of the watch is picture n + 1 of the game because of the menu in front. The index
    // stays in range since the game is known to have more pictures.
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        EXPECT_TRUE(pictures[n] == played[n + 1]) << "picture " << n + 1 << " of " << pictures.size();
    }
}

// The milliseconds the run paused, in all.
int pausedMs() {
    int total = 0;
    for (const std::string& line : headlessTrace()) {
        // rfind with position 0 matches only at the start of the line. "pause 2000" then gives
        // 2000, the number after the six characters of the prefix.
        if (line.rfind("pause ", 0) == 0) total += std::stoi(line.substr(6));
    }
    return total;
}

// All 14 keys after the ENTER that starts the game count as moves, also the "x" and the refused
// steps. At the default pace this makes 14 * 125 = 1750 ms, at 40 ms a move 560, each with the
// hold at the end added.
TEST(Watch, ShowsAMoveEvery125MillisecondsAndHoldsTheEndTwoSeconds) {
    TempDir dir;
    std::vector<Picture> played;
    Replay replay = recordedGame(dir, played);
    ASSERT_EQ(replayKeyCount(replay), 14u);
    headlessStart(HeadlessSetup{});
    watchReplay(replay);
    EXPECT_EQ(pausedMs(), 14 * 125 + WATCH_END_HOLD_MS);
    // Begins a new trace; otherwise the second sum would include the pauses of the first watch.
    headlessStart(HeadlessSetup{});
    watchReplay(replay, 40);
    EXPECT_EQ(pausedMs(), 14 * 40 + WATCH_END_HOLD_MS);
}

// ---- The keys ---------------------------------------------------------------------------

struct PaceCase {
    const char* what;
    int intervalMs;
    std::vector<WatchAction> actions;
    WatchPace expected;
};

// gtest finds this by the argument's type and uses it to print a case in its messages; without it
// the bytes of the struct would be shown.
void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << '"' << c.what << '"';
}

// The pace moves along fixed steps, so the halves are not exact: 125 goes to 60. An interval
// between two steps goes to the neighbour in the direction asked for, 100 to 60 or to 125. At
// either end, 15 or 2000, more presses change nothing.
const PaceCase PACE_CASES[] = {
    {"faster halves the interval down to 15", 125, {WatchAction::FASTER}, {60, false, false, false}},
    {"faster stops at 15", 125, std::vector<WatchAction>(5, WatchAction::FASTER), {15, false, false, false}},
    {"slower doubles it up to 2000",
     125,
     std::vector<WatchAction>(6, WatchAction::SLOWER),
     {2000, false, false, false}},
    {"a pace of its own goes to the next step", 100, {WatchAction::FASTER}, {60, false, false, false}},
    {"slower from a pace of its own", 100, {WatchAction::SLOWER}, {125, false, false, false}},
    {"pause twice goes on", 125, {WatchAction::PAUSE, WatchAction::PAUSE}, {125, false, false, false}},
    {"a step while paused stays paused", 125, {WatchAction::PAUSE, WatchAction::STEP}, {125, true, true, false}},
    {"leave", 125, {WatchAction::LEAVE}, {125, false, false, true}},
    {"other keys change nothing", 125, {WatchAction::NONE}, {125, false, false, false}},
};

class WatchKeys : public ::testing::TestWithParam<PaceCase> {};

TEST_P(WatchKeys, ChangeThePace) {
    const PaceCase& c = GetParam();
    WatchPace pace;
    pace.intervalMs = c.intervalMs;
    // Each action works on the pace the one before left, so the order within a case counts: PAUSE
    // then STEP ends paused with stepNow set.
    for (WatchAction action : c.actions) pace = paceAfter(pace, action);
    EXPECT_EQ(pace.intervalMs, c.expected.intervalMs);
    EXPECT_EQ(pace.paused, c.expected.paused);
    EXPECT_EQ(pace.stepNow, c.expected.stepNow);
    EXPECT_EQ(pace.leave, c.expected.leave);
}

// gtest needs a different name for each case, so a new row must not repeat another row's what.
INSTANTIATE_TEST_SUITE_P(Watch, WatchKeys, ::testing::ValuesIn(PACE_CASES), caseNameFromWhat<PaceCase>);

TEST(Watch, KnowsItsKeysAndNoOthers) {
    EXPECT_EQ(watchActionOf(" "), WatchAction::PAUSE);
    EXPECT_EQ(watchActionOf("p"), WatchAction::PAUSE);
    // The length must be given: built from the characters alone, the string would end at the zero
    // byte and be empty. The second bytes M, H, P and K stand for the right, up, down and left
    // arrows.
    EXPECT_EQ(watchActionOf(std::string("\0M", 2)), WatchAction::STEP);
    EXPECT_EQ(watchActionOf("."), WatchAction::STEP);
    EXPECT_EQ(watchActionOf("+"), WatchAction::FASTER);
    EXPECT_EQ(watchActionOf(std::string("\0H", 2)), WatchAction::FASTER);
    EXPECT_EQ(watchActionOf("-"), WatchAction::SLOWER);
    EXPECT_EQ(watchActionOf(std::string("\0P", 2)), WatchAction::SLOWER);
    EXPECT_EQ(watchActionOf("\x1b"), WatchAction::LEAVE);
    EXPECT_EQ(watchActionOf("Q"), WatchAction::LEAVE);
    EXPECT_EQ(watchActionOf(std::string("\0K", 2)), WatchAction::NONE);
    EXPECT_EQ(watchActionOf("\r"), WatchAction::NONE);
}

// A watch driven by keys: some typed before it starts, the rest given at its key waits (while paused).
struct WatchRun {
    const char* what;
    std::vector<std::string> typedAhead;
    const char* script;
    bool left;
    std::size_t moves;
    int pausedMs;
};

void PrintTo(const WatchRun& c, std::ostream* out) {
    *out << '"' << c.what << '"';
}

// In the first run the blank pauses at once, three dots show three moves, "x" does nothing and ESC
// leaves, all without timed pauses. A paused watch whose script has run out sees the window as
// closed. A dot typed ahead saves one wait, leaving 13 * 125 = 1625 ms. Two plus signs go from 125
// over 60 to 30, so 14 moves take 420 ms.
const WatchRun WATCH_RUNS[] = {
    {"paused it steps a move a key and leaves on ESC", {" "}, "\".\" \".\" \"x\" \".\" ESC", true, 3, 0},
    {"ESC leaves before the first move", {"\x1b"}, "", true, 0, 0},
    {"a closed window leaves a paused watch", {"+", "p"}, "", true, 0, 0},
    {"a step shows the first move without its wait", {"."}, "", false, 14, 13 * 125 + WATCH_END_HOLD_MS},
    {"faster twice is 30 ms a move", {"+", "+"}, "", false, 14, 14 * 30 + WATCH_END_HOLD_MS},
};

class WatchRuns : public ::testing::TestWithParam<WatchRun> {};

TEST_P(WatchRuns, GoAsTheirKeysSay) {
    const WatchRun& c = GetParam();
    TempDir dir;
    std::vector<Picture> played;
    Replay replay = recordedGame(dir, played);
    // Starting comes after recordedGame, whose run has a trace of its own, and before the typing
    // ahead, because the keys belong to the run being started.
    startHeadlessScript(c.script);
    headlessTypeAhead(c.typedAhead);
    WatchEnd end = watchReplay(replay);
    EXPECT_EQ(end.left, c.left);
    EXPECT_EQ(end.moves, c.moves);
    EXPECT_EQ(pausedMs(), c.pausedMs);
}

INSTANTIATE_TEST_SUITE_P(Watch, WatchRuns, ::testing::ValuesIn(WATCH_RUNS), caseNameFromWhat<WatchRun>);

}  // namespace
