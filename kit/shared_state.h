// The state that several modes share for a whole run: the menu's selection, the high-score mode, the player's name.
#pragma once

#include <string>

constexpr int HS_MODE_INSERT = 0;
constexpr int HS_MODE_VIEW = 1;

struct SharedState {
    int menuSelection = 0;
    int highScoreMode = HS_MODE_INSERT;
    std::string playerName;  // the name typed at the last new high score of the run
};
