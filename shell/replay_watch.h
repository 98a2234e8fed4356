// Watching a replay: its game shown as it was played, a move at a time, with keys to pause, step, speed up and leave.
#pragma once

#include <cstddef>
#include <string>

#include "replay/replay_file.h"
#include "replay/replay_play.h"

constexpr int WATCH_INTERVAL_DEFAULT_MS = 125;  // a move every 125 ms
constexpr int WATCH_INTERVAL_MIN_MS = 1;
constexpr int WATCH_INTERVAL_MAX_MS = 5000;
constexpr int WATCH_END_HOLD_MS = 2000;  // the last picture stays this long before the watch ends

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

struct WatchEnd {
    Playback playback;      // when not left
    bool left = false;      // left before the game's end, by a key or the window's close
    std::size_t moves = 0;  // the moves shown
};

// Shows the replay's game on the current platform from START GAME: the menu's
// screen as it stood then, each level as the game drew it, a move every
// `intervalMs` (the pace keys change it), the end box. The last picture stays
// WATCH_END_HOLD_MS (while not paused) or until a key; then the watch ends,
// and the caller goes back to where it came from. The window's close leaves
// at once.
WatchEnd watchReplay(const Replay& replay, int intervalMs = WATCH_INTERVAL_DEFAULT_MS);
