// The watch's pace between the moves of a playback, and the keys that change it.
#include "kit/playback_pace.h"

#include <array>

#include "kit/keys.h"
#include "platform/platform.h"

namespace {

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

void takeKey(WatchPace& pace, const std::string& key) {
    pace = paceAfter(pace, watchActionOf(key));
    if (pace.leave) throw PlatformQuit{};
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

void takePendingPaceKeys(WatchPace& pace) {
    for (std::string key = platformPollKey(); !key.empty(); key = platformPollKey()) takeKey(pace, key);
}

void waitForTheNextMove(WatchPace& pace) {
    int waited = 0;
    for (;;) {
        takePendingPaceKeys(pace);
        if (pace.stepNow || (!pace.paused && waited >= pace.intervalMs)) {
            pace.stepNow = false;
            return;
        }
        if (pace.paused) {
            takeKey(pace, platformWaitKey());
            continue;
        }
        int tick = pace.intervalMs - waited < WATCH_TICK_MS ? pace.intervalMs - waited : WATCH_TICK_MS;
        platformPause(tick);
        waited += tick;
    }
}
