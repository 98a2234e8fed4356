// The state that several modes share for a whole run: the menu's selection, the player's name, a game's inputs.
#pragma once

#include <string>

#include "kit/game_inputs.h"

struct SharedState {
    int menuSelection = 0;
    std::string playerName;  // the name typed at the last new high score of the run
    GameInputs inputs;       // where the games' keys and level texts come from, and their recording
};
