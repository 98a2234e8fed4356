// Benchmarks of replays: what recording costs a key against a move, and a whole pack run played back.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_support.h"
#include "game/level_check.h"
#include "game/level_file.h"
#include "game/level_start.h"
#include "game/moves.h"
#include "kit/game_inputs.h"
#include "replay/replay_play.h"
#include "shell/program.h"
#include "tests/support/graphics_fixture.h"

namespace {

constexpr int MOVES_TIMED = 20000;
constexpr int KEYS_TIMED = 2000000;

const Direction RING[] = {Direction::RIGHT, Direction::DOWN, Direction::LEFT, Direction::UP};

// Seconds of one move of the game onto way, drawn: the player circling a 2 x 2 square.
double moveSeconds() {
    startGraphics();
    Program program;
    std::string level = std::string(280, '0') + std::string(104, ' ');
    level.replace(21, 2, "23");
    level.replace(41, 2, "33");
    placePlayer(program.board, program.game, decodeLevel(level, program.board));
    showLevel(program.board, program.game);
    Clock::time_point start = Clock::now();
    for (int k = 0; k < MOVES_TIMED; ++k) tryMove(program.board, program.game, RING[k % 4]);
    return std::chrono::duration<double>(Clock::now() - start).count() / MOVES_TIMED;
}

// What one recorded key costs: the game's key wait with the recording on, the key given by a playback (no
// keyboard to wait for), which the recording keeps. Reported as a multiple of a move (x_move) and of a surface
// memset.
void BM_RecordKey(benchmark::State& state) {
    const double move = moveSeconds();
    GameInputs inputs;
    inputs.playback = InputPlayback{};
    inputs.playback->levels.push_back({std::string(384, '3'), std::string(KEYS_TIMED, 'M')});
    inputs.recording = InputRecording{};
    readLevelText(inputs, "LEVEL1.KSL", 384);
    memsetSeconds();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(waitForGameKey(inputs));
        benchmark::ClobberMemory();
    }
    double perKey = std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
    reportVsMemset(state, start);
    state.counters["x_move"] = perKey / move;
}
BENCHMARK(BM_RecordKey)->Iterations(KEYS_TIMED);  // 2 MB of keys kept

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The pack won from START GAME: each level with the solver's keys from the counters the one before left.
Replay packRun() {
    Replay replay;
    float lives = 1, swim = 0;
    for (int n = 1; std::ifstream(std::string(KESTRANO_SOURCE_DIR) + "/levels/" + levelFileName(n)).good(); ++n) {
        std::string level = bytesOf(std::string(KESTRANO_SOURCE_DIR) + "/levels/" + levelFileName(n)).substr(0, 384);
        LevelCheck check = checkLevel(level, lives, swim);
        std::string keys;
        for (Direction d : check.search.keys) keys += pcKeyCode(directionRow(d).key);
        replay.levels.push_back({level, keys});
        lives = check.search.end.lives;
        swim = check.search.end.swim;
    }
    return replay;
}

// A pack run played back as kestrano-level verify plays it: every level started and drawn, every move made and
// drawn, on the headless screen. Milliseconds a run, and keys.
void BM_PlayBackPackRun(benchmark::State& state) {
    const Replay replay = packRun();
    startGraphics();
    Playback playback;
    memsetSeconds();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        Board board;
        GameState game;
        playback = playReplay(replay, board, game);
        benchmark::ClobberMemory();
    }
    double perRun = std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
    reportVsMemset(state, start);
    state.counters["ms_per_run"] = perRun * 1000;
    state.counters["keys"] = static_cast<double>(playback.keys);
    state.counters["won"] = playback.end == PlaybackEnd::WON ? 1 : 0;
}
BENCHMARK(BM_PlayBackPackRun)->Unit(benchmark::kMillisecond);

}  // namespace
