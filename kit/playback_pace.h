// The pace of a watched playback: a move at a time, and the keys that pause, step, speed up and leave.
#pragma once

#include <string>

constexpr int WATCH_INTERVAL_DEFAULT_MS = 125;  // a move every 125 ms
constexpr int WATCH_INTERVAL_MIN_MS = 1;
constexpr int WATCH_INTERVAL_MAX_MS = 5000;
constexpr int WATCH_TICK_MS = 25;  // how often a wait of the watch looks at the keys

// What a key does while a replay is watched.
enum class WatchAction {
    NONE,
    PAUSE,   // Space or P: stop, or go on
    STEP,    // Right or ".": the next move at once, also while stopped
    FASTER,  // "+" or Up
    SLOWER,  // "-" or Down
    LEAVE,   // ESC or Q
};

// The watch's action of a key code.
WatchAction watchActionOf(const std::string& key);

// The pace of a watch.
struct WatchPace {
    int intervalMs = WATCH_INTERVAL_DEFAULT_MS;
    bool paused = false;
    bool stepNow = false;  // the next move goes without waiting
    bool leave = false;
};

// The pace after one key: faster and slower step through 15, 30, 60, 125, 250,
// 500, 1000 and 2000 ms, from whatever interval the watch began with.
WatchPace paceAfter(WatchPace pace, WatchAction action);

// Takes the keys typed meanwhile into the pace. A leave key ends the run: `leave` is set and PlatformQuit
// thrown, as the window's close does.
void takePendingPaceKeys(WatchPace& pace);

// Waits before the next move: the interval, looking at the keys every tick; while paused, until a key.
void waitForTheNextMove(WatchPace& pace);
