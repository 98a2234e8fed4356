// The state that several modes share for a whole run: the menu's selection, the high-score mode, the player's name.
#pragma once

#include <string>

// What the high-score screen does when it is shown next.
enum HighScoreMode {
    HS_MODE_INSERT = 0,  // writes the game's result into the table, then shows it
    HS_MODE_VIEW = 1,    // shows the table only
};

struct SharedState {
    int menuSelection = 0;
    HighScoreMode highScoreMode = HS_MODE_INSERT;
    std::string playerName;  // the name typed at the last new high score of the run
};
