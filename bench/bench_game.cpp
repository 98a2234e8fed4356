// Benchmarks of the game's screen work, a level start and one move, each also as a multiple of a surface memset.
#include <benchmark/benchmark.h>


#include "bench/bench_support.h"
#include "tests/support/graphics_fixture.h"
#include "game/level_file.h"
#include "game/level_start.h"
#include "game/moves.h"
#include "shell/program.h"
#include "platform/screen/frame.h"
#include "platform/headless/headless.h"
#include "platform/screen/indexed_surface.h"
#include "screen/graphics.h"

namespace {

// A level with every kind of tile: a wall frame, the start in the top-left
// corner of the inside, the tile characters in turn elsewhere.
std::string mixedLevel() {
    std::string text(LEVEL_TEXT_LENGTH, ' ');
    for (int n = 1; n <= 280; ++n) {
        int column = (n - 1) % 20 + 1, row = (n - 1) / 20 + 1;
        bool frame = column == 1 || column == 20 || row == 1 || row == 14;
        char c = TILE_KINDS[n % TILE_CODE_COUNT].character;
        text[n - 1] = frame ? '0' : (c == '2' ? '3' : c);
    }
    text[21] = '2';
    return text;
}

// Level 1's start: decoding, the 280 tiles, the status row, the level value and the message field; with the
// screen's words kept (/1: the page and the headless platform, which tell them) or not (/0: the window).
void BM_LevelStart(benchmark::State& state) {
    startGraphics();
    screenState().keepsWords = state.range(0) != 0;
    Program program;
    const std::string level = mixedLevel();
    memsetSeconds();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        resetMoveFields(program.game);
        placePlayer(program.board, program.game, decodeLevel(level, program.board));
        showLevel(program.board, program.game);
        benchmark::ClobberMemory();
    }
    reportVsMemset(state, start);
}
BENCHMARK(BM_LevelStart)->Arg(1)->Arg(0);

const Direction RING[] = {Direction::RIGHT, Direction::DOWN, Direction::LEFT, Direction::UP};

// A level whose player circles a 2 x 2 square of way, so that no move is a reversal.
void startRingLevel(Program& program) {
    startGraphics();
    std::string level = std::string(280, '0') + std::string(104, ' ');
    level.replace(21, 2, "23");
    level.replace(41, 2, "33");
    placePlayer(program.board, program.game, decodeLevel(level, program.board));
    showLevel(program.board, program.game);
}

// One move onto way: the message field, the square left and the player's picture.
void BM_Move(benchmark::State& state) {
    Program program;
    startRingLevel(program);
    const Direction* ring = RING;
    size_t step = 0;
    memsetSeconds();
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        tryMove(program.board, program.game, ring[step++ % 4]);
        benchmark::ClobberMemory();
    }
    reportVsMemset(state, start);
}
BENCHMARK(BM_Move);

// The present after one move: only what the move changed goes into the
// window's ARGB frame. The move itself is left out of the time.
void BM_PresentMove(benchmark::State& state) {
    Program program;
    startRingLevel(program);
    Frame frame = frameOpen(PixelOrder::ARGB_WORD);
    frameUpdate(frame);
    size_t step = 0;
    Clock::duration presenting{};
    memsetSeconds();
    for (auto _ : state) {
        tryMove(program.board, program.game, RING[step++ % 4]);
        Clock::time_point start = Clock::now();
        frameUpdate(frame);
        benchmark::ClobberMemory();
        presenting += Clock::now() - start;
    }
    double perPresent = std::chrono::duration<double>(presenting).count() / state.iterations();
    state.counters["x_memset"] = perPresent / memsetSeconds();
}
BENCHMARK(BM_PresentMove);

}  // namespace
