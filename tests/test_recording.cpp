// Tests of recording: whole runs record each game into a file or a folder, kept small, never a half game.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_play.h"
#include "replay/recorder.h"
#include "replay/replay_play.h"
#include "screen/graphics.h"
#include "tests/support/game_test_support.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

const std::string OPEN_LEVEL = levelOf({"2338"});   // three steps right to the exit
const std::string MONEY_LEVEL = levelOf({"2118"});  // the same with 20 money on the way

Replay replayIn(const std::string& path) {
    ReplayRead read = decodeReplay(readFile(path));
    EXPECT_EQ(read.fault, ReplayFault::READ) << path << ": " << read.message;
    return read.replay;
}

std::string keys(std::initializer_list<std::string> codes) {
    std::string packed;
    for (const std::string& code : codes) packed += code;
    return packed;
}

const std::string RIGHT = std::string("\0M", 2);

// Two games: the first won over two levels with 20 money (the name asked for and the table shown), the
// second lost with ESC at once.
const char* const TWO_GAMES = "ENTER RIGHT \"x\" RIGHT RIGHT RIGHT RIGHT RIGHT \"k\" ENTER \"k\" ENTER ESC \"k\"";

TEST(Recording, EachGameIsKeptAsTheGameReadItAndPlaysBackToItsEnd) {
    TempDir dir, store;
    writeFile(dir.file("LEVEL1.KSL"), OPEN_LEVEL);
    writeFile(dir.file("LEVEL2.KSL"), MONEY_LEVEL);
    RecordTarget record{store.file("last.ksr"), store.file("games"), "9.8.7"};
    RunResult run = runScript(TWO_GAMES, dir.path, {}, record);
    ASSERT_EQ(run.status, 0);

    EXPECT_EQ(entriesOf(store.file("games")), (std::set<std::string>{"GAME-000001.KSR", "GAME-000002.KSR"}));
    Replay won = replayIn(store.file("games/GAME-000001.KSR"));
    EXPECT_EQ(won.programVersion, "9.8.7");
    EXPECT_EQ(won.date, "2001-03-07");
    ASSERT_EQ(won.levels.size(), 2u);
    EXPECT_EQ(won.levels[0].text, OPEN_LEVEL);
    EXPECT_EQ(won.levels[0].keys, keys({RIGHT, "x", RIGHT, RIGHT}));
    EXPECT_EQ(won.levels[1].text, MONEY_LEVEL);
    EXPECT_EQ(won.levels[1].keys, keys({RIGHT, RIGHT, RIGHT}));
    EXPECT_EQ(won.outcome.how, GameHow::WON);
    EXPECT_EQ(won.outcome.score, 20);
    EXPECT_EQ(won.outcome.levels, 2);

    Replay lost = replayIn(store.file("games/GAME-000002.KSR"));
    EXPECT_EQ(lost.outcome.how, GameHow::LOST_ESC);
    ASSERT_EQ(lost.levels.size(), 1u);
    EXPECT_EQ(lost.levels[0].keys, "\x1b");
    EXPECT_EQ(readFile(store.file("last.ksr")), readFile(store.file("games/GAME-000002.KSR")));
    EXPECT_EQ(entriesOf(dir.path), (std::set<std::string>{"LEVEL1.KSL", "LEVEL2.KSL", "KESTRANO.HIG"}));

    headlessStart(HeadlessSetup{});
    enterGraphicsMode();
    Board board = wallBoard();
    GameState game;
    Playback playback = playReplay(won, board, game);
    EXPECT_EQ(playback.end, PlaybackEnd::WON);
    EXPECT_EQ(playback.outcome.score, 20);
    EXPECT_EQ(playback.outcome.levels, 2);
    EXPECT_EQ(playback.keys, 7u);
}

// A cell whose character is no tile character keeps what the board held: in the second game, what the
// first game's last level left there. The replay keeps that board, so it plays back alike.
TEST(Recording, KeepsTheBoardTheGameBeganOnForCellsThatKeepIt) {
    TempDir dir, store;
    writeFile(dir.file("LEVEL1.KSL"), levelOf({"2x38", "3333"}));  // x: a wall at first, way after level 2
    writeFile(dir.file("LEVEL2.KSL"), OPEN_LEVEL);
    const char* games =
        "ENTER DOWN RIGHT RIGHT UP RIGHT RIGHT RIGHT RIGHT \"k\" ENTER RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT \"k\"";
    ASSERT_EQ(runScript(games, dir.path, {}, RecordTarget{"", store.path, "1"}).status, 0);
    for (const char* name : {"GAME-000001.KSR", "GAME-000002.KSR"}) {
        Replay replay = replayIn(store.file(name));
        EXPECT_EQ(replay.outcome.how, GameHow::WON) << name;
        headlessStart(HeadlessSetup{});
        enterGraphicsMode();
        Board board;
        GameState game;
        EXPECT_EQ(playReplay(replay, board, game).end, PlaybackEnd::WON) << name;
    }
    EXPECT_EQ(replayIn(store.file("GAME-000002.KSR")).startBoard.substr(0, 4), "2338");
}

TEST(Recording, NothingIsWrittenWithoutATargetNorForAGameLeftHalfWay) {
    TempDir dir, store;
    writeFile(dir.file("LEVEL1.KSL"), OPEN_LEVEL);
    ASSERT_EQ(runScript("ENTER RIGHT RIGHT RIGHT \"k\"", dir.path).status, 0);
    EXPECT_EQ(entriesOf(dir.path), (std::set<std::string>{"LEVEL1.KSL", "KESTRANO.HIG"}));

    RecordTarget record{store.file("last.ksr"), store.file("games"), "1"};
    ASSERT_EQ(runScript("ENTER RIGHT RIGHT RIGHT \"k\" ENTER RIGHT", dir.path, {}, record).status, 0);
    EXPECT_EQ(entriesOf(store.file("games")), std::set<std::string>{"GAME-000001.KSR"});
    EXPECT_EQ(replayIn(store.file("last.ksr")).outcome.how, GameHow::WON) << "the second game never ended";
}

// A folder the recording cannot go into is told on stderr and changes nothing of the game.
TEST(Recording, ThatCannotBeSavedLeavesTheGameAsItWas) {
    TempDir dir, store;
    writeFile(dir.file("LEVEL1.KSL"), MONEY_LEVEL);
    writeFile(store.file("taken"), "a file, not a folder");
    RecordTarget record{store.file("missing/last.ksr"), store.file("taken"), "1"};
    RunResult recorded = runScript("ENTER RIGHT RIGHT RIGHT \"k\" \"Ann\" ENTER \"k\" SHOT table", dir.path, {},
                                   record);
    auto table = screenState().surface.pixels;
    std::string scores = readFile(dir.file("KESTRANO.HIG"));
    TempDir plain;
    writeFile(plain.file("LEVEL1.KSL"), MONEY_LEVEL);
    RunResult unrecorded = runScript("ENTER RIGHT RIGHT RIGHT \"k\" \"Ann\" ENTER \"k\" SHOT table", plain.path);
    EXPECT_EQ(recorded.status, 0);
    EXPECT_EQ(recorded.trace, unrecorded.trace);
    EXPECT_TRUE(table == screenState().surface.pixels) << "the high-score table looks the same";
    EXPECT_EQ(scores, readFile(plain.file("KESTRANO.HIG")));
    EXPECT_EQ(entriesOf(store.path), std::set<std::string>{"taken"});
}

// ---- The folder kept small ------------------------------------------------------------------

RecordingEntry entry(long number, const std::string& firstLevel, float score, GameHow how = GameHow::LOST_ESC) {
    RecordingEntry made;
    made.number = number;
    made.read = true;
    made.head.firstLevel = firstLevel;
    made.head.outcome.score = score;
    made.head.outcome.how = how;
    return made;
}

TEST(Recording, AFolderKeepsTheLastHundredAndTheBestOfEachLevelSet) {
    std::vector<RecordingEntry> entries;
    entries.push_back(entry(1, "pack", 500));               // the pack's best, long ago
    entries.push_back(entry(2, "mine", 30, GameHow::WON));  // a set of its own, won
    entries.push_back(entry(3, "mine", 30));                // as good, but lost
    entries.push_back(entry(4, "pack", 500));               // as good as 1, but later
    RecordingEntry unread = entry(5, "pack", 9999);
    unread.read = false;  // a file that could not be read counts only by number
    entries.push_back(unread);
    for (long n = 6; n <= 110; ++n) entries.push_back(entry(n, "pack", 10));
    std::vector<long> expected = {1, 2};
    for (long n = 11; n <= 110; ++n) expected.push_back(n);
    EXPECT_EQ(recordingsToKeep(entries), expected);
}

TEST(Recording, TheFolderNeverGrowsPastItsKeep) {
    TempDir dir, store;
    writeFile(dir.file("LEVEL1.KSL"), OPEN_LEVEL);
    fs::create_directory(store.file("games"));
    Replay old;
    old.levels.push_back({OPEN_LEVEL, RIGHT});
    for (int n = 1; n <= 120; ++n) {
        old.outcome.score = n == 7 ? 100 : 0;
        writeFile(store.file("games/GAME-" +
                             std::string(n < 10    ? "00000"
                                         : n < 100 ? "0000"
                                                   : "000") +
                             std::to_string(n) + ".KSR"),
                  encodeReplay(old));
    }
    writeFile(store.file("games/notes.txt"), "mine");
    ASSERT_EQ(runScript("ENTER ESC \"k\"", dir.path, {}, RecordTarget{"", store.file("games"), "1"}).status, 0);
    std::set<std::string> left = entriesOf(store.file("games"));
    EXPECT_EQ(left.size(), 102u) << "the last 100, the best (7) and the notes";
    EXPECT_TRUE(left.count("GAME-000007.KSR") && left.count("GAME-000121.KSR") && left.count("GAME-000022.KSR"));
    EXPECT_FALSE(left.count("GAME-000021.KSR"));
    EXPECT_TRUE(left.count("notes.txt"));
}

// ---- A kill in the middle of a game -----------------------------------------------------------

int waitsBeforeKill = 0;

void stopAtWait() {
    if (--waitsBeforeKill == 0) stopToBeKilled();
}

// In the child: two games in DIR, recorded into STORE, the second stopped at its second move to be killed.
void playUntilStopped(const std::string& dir, const std::string& store) {
    waitsBeforeKill = 8;  // the menu, three moves, the end box, the menu, one move: then the second move's wait
    HeadlessSetup setup;
    setup.beforeEachWait = stopAtWait;
    runScript("ENTER RIGHT RIGHT RIGHT \"k\" ENTER RIGHT RIGHT", dir, std::move(setup),
              RecordTarget{store + "/last.ksr", store + "/games", "1"});
}

#if defined(_WIN32)
// The child of the killed game on Windows, given "DIR|STORE".
TEST(RecordingChild, PlaysUntilItsSecondGame) {
    std::string argument = childTestArgument();
    if (argument.empty()) GTEST_SKIP() << "only the child process of the recording's kill test runs it";
    std::size_t bar = argument.find('|');
    playUntilStopped(argument.substr(0, bar), argument.substr(bar + 1));
}
#endif

TEST(Recording, AKillInTheMiddleOfAGameLeavesTheGamesBeforeIt) {
    TempDir dir, store;
    writeFile(dir.file("LEVEL1.KSL"), OPEN_LEVEL);
#if defined(_WIN32)
    bool killed = killChildTestWhereItStops("RecordingChild.PlaysUntilItsSecondGame", dir.path + "|" + store.path);
#else
    bool killed = killChildWhereItStops([&] { playUntilStopped(dir.path, store.path); });
#endif
    ASSERT_TRUE(killed) << "the run never came to the second game";
    EXPECT_EQ(entriesOf(store.path), (std::set<std::string>{"last.ksr", "games"}));
    EXPECT_EQ(entriesOf(store.file("games")), std::set<std::string>{"GAME-000001.KSR"});
    EXPECT_EQ(replayIn(store.file("last.ksr")).levels.at(0).keys, keys({RIGHT, RIGHT, RIGHT}));
}

}  // namespace
