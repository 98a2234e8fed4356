// Fuzzes the replay reader: any bytes are read or refused in one line, what is read is written back byte for
// byte, and its game plays back with the board and the counters sound after every key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "fuzz/fuzz_support.h"
#include "platform/headless/headless.h"
#include "replay/replay_file.h"
#include "replay/replay_play.h"
#include "screen/graphics.h"

namespace {

const Board* playedBoard = nullptr;
const GameState* playedGame = nullptr;

void checkAtPause() {
    checkGame(*playedBoard, *playedGame);
}

// Played at the watch's pace of 1 ms, so that the one pause before each key checks the game.
void playBack(const Replay& replay) {
    HeadlessSetup setup;
    setup.keepTrace = false;
    setup.atEachPause = checkAtPause;
    headlessStart(std::move(setup));
    enterGraphicsMode();
    Board board = wallBoard();
    GameState game;
    playedBoard = &board;
    playedGame = &game;
    WatchPace pace;
    pace.intervalMs = 1;
    GameInputs inputs;
    Playback playback = playReplay(replay, board, game, inputs, pace);
    if (playback.keys > replayKeyCount(replay)) fuzzFailure("more keys played than the replay holds");
    if (playback.outcome.levels < 0 || static_cast<std::size_t>(playback.outcome.levels) > replay.levels.size() + 1) {
        fuzzFailure("more levels played than the replay holds");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    ReplayHead head;
    decodeReplayHead(bytes, head);
    ReplayRead read = decodeReplay(bytes);
    if (read.fault != ReplayFault::READ) {
        if (read.message.empty() || read.message.find('\n') != std::string::npos) {
            fuzzFailure("a refusal not in one line");
        }
        return 0;
    }
    if (encodeReplay(read.replay) != bytes) fuzzFailure("a replay read is not written back byte for byte");
    playBack(read.replay);
    return 0;
}
