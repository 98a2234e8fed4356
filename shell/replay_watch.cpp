// The watch of a replay: the pace between its moves, the keys that change it, and the menu's screen it starts from.
#include "shell/replay_watch.h"

#include <array>

#include "game/board.h"
#include "game/game_state.h"
#include "kit/keys.h"
#include "platform/platform.h"
#include "screen/graphics.h"
#include "shell/main_menu.h"

namespace {

constexpr int TICK_MS = 25;  // how often a wait between moves looks at the keys

struct WatchKey {
    const std::string& key;
    WatchAction action;
};

const std::string SPACE = " ", P_LOWER = "p", P_UPPER = "P", POINT = ".", PLUS = "+", MINUS = "-", Q_LOWER = "q",
                  Q_UPPER = "Q";

// clang-format off
const std::array<WatchKey, 12> WATCH_KEYS = {{
    {SPACE, WatchAction::PAUSE},   {P_LOWER, WatchAction::PAUSE},  {P_UPPER, WatchAction::PAUSE},
    {KEY_RIGHT, WatchAction::STEP}, {POINT, WatchAction::STEP},
    {PLUS, WatchAction::FASTER},   {KEY_UP, WatchAction::FASTER},
    {MINUS, WatchAction::SLOWER},  {KEY_DOWN, WatchAction::SLOWER},
    {KEY_ESC, WatchAction::LEAVE}, {Q_LOWER, WatchAction::LEAVE},  {Q_UPPER, WatchAction::LEAVE},
}};
// clang-format on

constexpr std::array<int, 8> SPEEDS_MS = {15, 30, 60, 125, 250, 500, 1000, 2000};

int fasterThan(int ms) {
    for (auto it = SPEEDS_MS.rbegin(); it != SPEEDS_MS.rend(); ++it) {
        if (*it < ms) return *it;
    }
    return ms;
}

int slowerThan(int ms) {
    for (int speed : SPEEDS_MS) {
        if (speed > ms) return speed;
    }
    return ms;
}

struct WatchLeft {};

WatchPace pace;
std::size_t movesShown = 0;

void takeKey(const std::string& key) {
    pace = paceAfter(pace, watchActionOf(key));
    if (pace.leave) throw WatchLeft{};
}

void takePendingKeys() {
    for (std::string key = platformPollKey(); !key.empty(); key = platformPollKey()) takeKey(key);
}

// Called before each move is shown: waits the interval, looking at the keys
// every tick; while paused, sleeps until a key.
void waitForTheNextMove() {
    int waited = 0;
    for (;;) {
        takePendingKeys();
        if (pace.stepNow || (!pace.paused && waited >= pace.intervalMs)) {
            pace.stepNow = false;
            ++movesShown;
            return;
        }
        if (pace.paused) {
            takeKey(platformWaitKey());
            continue;
        }
        int tick = pace.intervalMs - waited < TICK_MS ? pace.intervalMs - waited : TICK_MS;
        platformPause(tick);
        waited += tick;
    }
}

// The last picture, held until the hold is over or a key comes.
void holdTheEnd() {
    int held = 0;
    pace.stepNow = false;
    while (held < WATCH_END_HOLD_MS) {
        if (!platformPollKey().empty()) return;
        if (pace.paused) {
            platformWaitKey();
            return;
        }
        platformPause(TICK_MS);
        held += TICK_MS;
    }
}

}  // namespace

WatchAction watchActionOf(const std::string& key) {
    for (const WatchKey& row : WATCH_KEYS) {
        if (row.key == key) return row.action;
    }
    return WatchAction::NONE;
}

WatchPace paceAfter(WatchPace now, WatchAction action) {
    switch (action) {
        case WatchAction::PAUSE: now.paused = !now.paused; break;
        case WatchAction::STEP: now.stepNow = true; break;
        case WatchAction::FASTER: now.intervalMs = fasterThan(now.intervalMs); break;
        case WatchAction::SLOWER: now.intervalMs = slowerThan(now.intervalMs); break;
        case WatchAction::LEAVE: now.leave = true; break;
        case WatchAction::NONE: break;
    }
    return now;
}

WatchEnd watchReplay(const Replay& replay, int intervalMs) {
    pace = WatchPace{};
    pace.intervalMs = intervalMs;
    movesShown = 0;
    WatchEnd end;
    enterGraphicsMode();
    drawMenuScreen(0);
    Board board;
    GameState game;
    try {
        takePendingKeys();  // before the first level's start drops them, as it drops the game's
        end.playback = playReplay(replay, board, game, waitForTheNextMove);
        holdTheEnd();
    } catch (const WatchLeft&) {
        end.left = true;
    } catch (const PlatformQuit&) {
        end.left = true;
    }
    end.moves = movesShown;
    return end;
}
