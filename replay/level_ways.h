// The ways recorded games won their levels by, as a link plays a way: the arrow keys up to the exit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/directions.h"
#include "replay/replay_file.h"

// A recorded level's way and what it gathered.
struct RecordedWay {
    std::vector<Direction> moves;  // the arrow keys up to the exit
    float money = 0;               // the money gathered on the way
};

// The way the level was won by in its game, as a link's way: its arrow keys
// up to the exit, when they win the level as a link's way is played (from its
// start, 1 life, no charge); nothing for a level lost, or won only with what
// earlier levels gave, or by more moves than a link holds.
std::optional<RecordedWay> wonWayOf(const ReplayLevel& level);
