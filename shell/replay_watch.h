// Watching a replay: its game shown as it was played, a move at a time, with keys to pause, step, speed up and leave.
#pragma once

#include <cstddef>
#include <string>

#include "kit/playback_pace.h"
#include "replay/replay_file.h"
#include "replay/replay_play.h"

constexpr int WATCH_END_HOLD_MS = 2000;  // the last picture stays this long before the watch ends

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
