// The watch of a replay: the menu's screen it starts from, the game played back at the watch's pace, its end held.
#include "shell/replay_watch.h"

#include "game/board.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "screen/graphics.h"
#include "shell/main_menu.h"

namespace {

// The last picture, held until the hold is over or a key comes.
void holdTheEnd(const WatchPace& pace) {
    int held = 0;
    while (held < WATCH_END_HOLD_MS) {
        if (!platformPollKey().empty()) return;
        if (pace.paused) {
            platformWaitKey();
            return;
        }
        platformPause(WATCH_TICK_MS);
        held += WATCH_TICK_MS;
    }
}

}  // namespace

WatchEnd watchReplay(const Replay& replay, int intervalMs) {
    WatchPace pace;
    pace.intervalMs = intervalMs;
    GameInputs inputs;
    WatchEnd end;
    enterGraphicsMode();
    drawMenuScreen(0);
    Board board;
    GameState game;
    try {
        takePendingPaceKeys(pace);  // before the first level's start drops them, as it drops the game's
        end.playback = playReplay(replay, board, game, inputs, pace);
        holdTheEnd(*inputs.playback->pace);
    } catch (const PlatformQuit&) {
        end.left = true;  // by a leave key or the window's close
    }
    end.moves = inputs.playback ? inputs.playback->keysGiven : 0;
    return end;
}
