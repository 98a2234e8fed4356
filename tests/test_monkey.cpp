// The monkey run: thousands of seeded random keys through every screen, the program's state checked after each key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/headless/headless.h"
#include "replay/replay_file.h"
#include "replay/replay_play.h"
#include "scores/high_score_file.h"
#include "screen/graphics.h"
#include "shell/program.h"
#include "tests/support/program_checks.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// A key word of the script reader and how often the monkey presses it: mostly
// arrows, which move in games and in the editor and walk the menu and lists.
struct MonkeyKey {
    const char* word;
    int weight;
};

const MonkeyKey MONKEY_KEYS[] = {
    {"UP", 12},  {"DOWN", 14},     {"LEFT", 12},     {"RIGHT", 12},    {"ENTER", 9},     {"ESC", 3},
    {"F1", 2},   {"CHR(43)", 3},   {"CHR(45)", 2},   {"BKSP", 2},      {"CHR(65)", 1},   {"CHR(122)", 1},
    {"CHR(49)", 1}, {"CHR(46)", 1}, {"CHR(32)", 1},  {"CHR(47)", 1},   {"TAB", 1},       {"F12", 1},
};

constexpr int KEYS_A_RUN = 1500;

long long settingOf(const char* name, long long otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : otherwise;
}

std::string monkeyScript(std::mt19937& random) {
    std::vector<int> weights;
    for (const MonkeyKey& key : MONKEY_KEYS) weights.push_back(key.weight);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::string script;
    for (int i = 0; i < KEYS_A_RUN; ++i) {
        script += MONKEY_KEYS[pick(random)].word;
        script += ' ';
    }
    return script;
}

fs::path packLevel(int n) {
    return fs::path(KESTRANO_SOURCE_DIR) / "levels" / ("LEVEL" + std::to_string(n) + ".KSL");
}

int copyPack(const std::string& dir) {
    int count = 0;
    while (fs::exists(packLevel(count + 1))) {
        ++count;
        fs::copy_file(packLevel(count), fs::path(dir) / packLevel(count).filename());
    }
    return count;
}

// Random keys seldom clear a level, so each run starts its games on another
// level of the pack: that one is copied over LEVEL1.KSL first.
void startOnPackLevel(const std::string& dir, int n) {
    fs::copy_file(packLevel(n), fs::path(dir) / "LEVEL1.KSL", fs::copy_options::overwrite_existing);
}

// One run of the program from its start on a script of random keys, checked at
// every key wait, its games recorded into `recordings`; the number of keys it took.
int monkeyRun(const std::string& dir, const std::string& recordings, const std::string& script, std::string& fault) {
    HeadlessSetup setup;
    setup.script = scriptReaderOf(script);
    setup.keepTrace = false;
    setup.beforeEachWait = checkWatchedProgram;
    headlessStart(std::move(setup));
    InFolder inside(dir);
    Program program;
    program.record.folder = recordings;
    watchProgram(&program);
    int status = runProgram(program);
    fault = watchedProgramFault();
    if (fault.empty() && status != 0) fault = "the run ended on the error screen";
    if (fault.empty()) fault = folderFault(true);
    return watchedKeyWaits();
}

// Plays back each recording of the folder and compares how its game ends with
// how the recording says it ended; the number of recordings.
int recordingsPlayedBack(const std::string& folder) {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        ReplayRead read = decodeReplay(readFile(entry.path().string()));
        EXPECT_EQ(read.fault, ReplayFault::READ) << entry.path() << ": " << read.message;
        headlessStart(HeadlessSetup{});
        enterGraphicsMode();
        Board board = wallBoard();
        GameState game;
        Playback playback = playReplay(read.replay, board, game);
        const GameOutcome &played = playback.outcome, &recorded = read.replay.outcome;
        EXPECT_NE(playback.end, PlaybackEnd::KEYS_RAN_OUT) << entry.path();
        EXPECT_TRUE(played.how == recorded.how && played.score == recorded.score && played.levels == recorded.levels &&
                    played.lives == recorded.lives && played.swim == recorded.swim)
            << entry.path() << ": " << playbackWords(playback, read.replay);
        ++count;
    }
    return count;
}

// Runs go on in the same folder, so that what one run saves (levels from the
// editor, high scores) the next one reads.
TEST(Monkey, ThousandsOfRandomKeysLeaveTheStateAndTheFilesWhole) {
    const long long seed = settingOf("KESTRANO_MONKEY_SEED", 1);
    const long long wanted = settingOf("KESTRANO_MONKEY_KEYS", 30000);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    TempDir dir, recordings;
    const int packLevels = copyPack(dir.path);
    ASSERT_GT(packLevels, 0);
    long long keys = 0;
    int runs = 0, savedLevels = 0;
    bool scoresWritten = false;
    while (keys < wanted) {
        std::string fault;
        startOnPackLevel(dir.path, runs % packLevels + 1);
        keys += monkeyRun(dir.path, recordings.path, monkeyScript(random), fault);
        ++runs;
        ASSERT_EQ(fault, "") << "seed " << seed << ", run " << runs;
        std::error_code missing;
        scoresWritten = scoresWritten || fs::file_size(dir.file("KESTRANO.HIG"), missing) == HIGHSCORE_TABLE_BYTES;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".KSL" && name.rfind("LEVEL", 0) != 0) ++savedLevels;
    }
    // The monkey must have reached the screens that write files, or the file checks proved little.
    EXPECT_TRUE(scoresWritten) << "no high score in " << keys << " keys";
    EXPECT_GT(savedLevels, 0) << "no level saved from the editor in " << keys << " keys";
    int recorded = recordingsPlayedBack(recordings.path);
    EXPECT_GT(recorded, 0) << "no game recorded in " << keys << " keys";
    std::printf("monkey: %lld keys in %d runs, seed %lld; %d recorded games played back\n", keys, runs, seed, recorded);
}

}  // namespace
