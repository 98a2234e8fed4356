// The state that several modes share for a whole run: the menu's selection and the player's name.
#pragma once

#include <string>

struct SharedState {
    int menuSelection = 0;
    std::string playerName;  // the name typed at the last new high score of the run
};
