// Tests of a game's inputs: the key loop and the level read fed by a playback, recorded, with no keyboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "game/game_play.h"
#include "game/level_file.h"
#include "game/level_start.h"
#include "kit/game_inputs.h"
#include "replay/recorder.h"
#include "shell/program.h"
#include "tests/support/game_test_support.h"
#include "tests/support/test_system.h"

namespace {

enum class LoopEnd { CLEARED, LOST, RAN_OUT };

struct KeyLoopCase {
    const char* what;
    std::vector<std::string> keys;
    LoopEnd end;
    std::size_t keysTaken;
    int playerCell;
    float money;
};

void PrintTo(const KeyLoopCase& c, std::ostream* out) {
    *out << '"' << c.what << '"';
}

// The key codes, here, as the cases are made before the program's key constants may be.
const std::string RIGHT = std::string("\0M", 2), LEFT = std::string("\0K", 2), ESC = "\x1b";

// One row: start, money (10), way, way, exit.
const std::string LEVEL = levelOf({"21338"});

const KeyLoopCase KEY_LOOP_CASES[] = {
    {"the keys reach the exit", {RIGHT, RIGHT, RIGHT, RIGHT}, LoopEnd::CLEARED, 4, 5, 10},
    {"keys left when the level is cleared stay untaken",
     {RIGHT, RIGHT, RIGHT, RIGHT, LEFT},
     LoopEnd::CLEARED,
     4,
     5,
     10},
    {"a key that is no move is taken and changes nothing", {"x", RIGHT}, LoopEnd::RAN_OUT, 2, 2, 10},
    {"ESC loses", {RIGHT, ESC, RIGHT}, LoopEnd::LOST, 2, 2, 10},
    {"the keys run out on the way", {RIGHT, RIGHT}, LoopEnd::RAN_OUT, 2, 3, 10},
    {"a level without keys runs out at once", {}, LoopEnd::RAN_OUT, 0, 1, 0},
};

class GameInputsKeyLoop : public ::testing::TestWithParam<KeyLoopCase> {};

// No platform is started: the keys and the level come from the playback alone.
TEST_P(GameInputsKeyLoop, TakesItsKeysFromAPlaybackAndRecordsThem) {
    const KeyLoopCase& c = GetParam();
    std::string keys;
    for (const std::string& key : c.keys) keys += key;
    GameInputs inputs;
    inputs.playback = InputPlayback{};
    inputs.playback->levels = {{LEVEL, keys}};
    inputs.recording = InputRecording{};
    Board board = wallBoard();
    GameState game;
    game.lives = 1;
    game.level = 1;
    ASSERT_EQ(loadLevel(board, game, inputs), LevelStart::STARTED);
    LoopEnd end = LoopEnd::RAN_OUT;
    try {
        end = runKeyLoop(board, game, inputs) == KeyLoopEnd::LOST ? LoopEnd::LOST : LoopEnd::CLEARED;
    } catch (const PlatformQuit&) {
        EXPECT_TRUE(inputs.playback->ranOut);
    }
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(inputs.playback->ranOut, c.end == LoopEnd::RAN_OUT);
    EXPECT_EQ(inputs.playback->keysGiven, c.keysTaken);
    EXPECT_EQ(game.playerCell, c.playerCell);
    EXPECT_EQ(game.money, c.money);
    ASSERT_EQ(inputs.recording->levels.size(), 1u);
    EXPECT_EQ(inputs.recording->levels[0].text, LEVEL);
    std::string taken;
    for (std::size_t k = 0; k < c.keysTaken; ++k) taken += c.keys[k];
    EXPECT_EQ(inputs.recording->levels[0].keys, taken) << "the recording keeps the keys taken, no more";
}

INSTANTIATE_TEST_SUITE_P(Cases, GameInputsKeyLoop, ::testing::ValuesIn(KEY_LOOP_CASES));

TEST(GameInputs, APlaybackGivesItsLevelsInOrderInPlaceOfTheFolders) {
    TempDir dir;
    writeFile(dir.file("LEVEL1.KSL"), levelOf({"2338"}));
    GameInputs inputs;
    inputs.playback = InputPlayback{};
    inputs.playback->levels = {{levelOf({"28"}), ""}, {levelOf({"238"}), ""}};
    inputs.recording = InputRecording{};
    EXPECT_EQ(readLevelFile(inputs, dir.file("LEVEL1.KSL")), levelOf({"28"}));
    EXPECT_EQ(readLevelFile(inputs, dir.file("LEVEL1.KSL")), levelOf({"238"}));
    EXPECT_EQ(readLevelFile(inputs, dir.file("LEVEL1.KSL")), std::nullopt) << "after its last level, none";
    EXPECT_EQ(inputs.playback->levelsGiven, 2u);
    ASSERT_EQ(inputs.recording->levels.size(), 2u) << "a level that is none is not recorded";
    EXPECT_EQ(inputs.recording->levels[1].text, levelOf({"238"}));

    GameInputs folder;
    folder.recording = InputRecording{};
    EXPECT_EQ(readLevelFile(folder, dir.file("LEVEL1.KSL")), levelOf({"2338"}));
    EXPECT_EQ(readLevelFile(folder, dir.file("LEVEL2.KSL")), std::nullopt);
    ASSERT_EQ(folder.recording->levels.size(), 1u);
    EXPECT_EQ(folder.recording->levels[0].text, levelOf({"2338"}));
}

TEST(GameInputs, AKeyWaitBeforeAnyLevelOfAPlaybackEndsTheRun) {
    GameInputs inputs;
    inputs.playback = InputPlayback{};
    inputs.playback->levels = {{LEVEL, RIGHT}};
    EXPECT_THROW(waitForGameKey(inputs), PlatformQuit);
    EXPECT_TRUE(inputs.playback->ranOut);
    EXPECT_EQ(inputs.playback->keysGiven, 0u);
}

// A playback that runs out in a game started from the menu ends the program as a closed window does: status 0,
// and the game, never finished, is not recorded.
TEST(GameInputs, APlaybackOutOfKeysEndsTheProgramAsAClosedWindowDoes) {
    TempDir dir, store;
    startHeadlessScript("ENTER");
    InFolder inside(dir.path);
    Program program;
    program.record = RecordTarget{store.file("game.ksr"), "", "1"};
    program.shared.inputs.playback = InputPlayback{};
    program.shared.inputs.playback->levels = {{LEVEL, RIGHT}};
    EXPECT_EQ(runProgram(program), 0);
    EXPECT_TRUE(program.shared.inputs.playback->ranOut);
    EXPECT_EQ(program.game.money, 10);
    EXPECT_FALSE(std::filesystem::exists(store.file("game.ksr")));
}

}  // namespace
