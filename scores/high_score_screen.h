// The high-score screen: the forty places below the banner, in a frame of small squares, in view or insert mode.
#pragma once

#include <cstdint>

#include <string>

#include "kit/menu_way.h"

// What the high-score screen does.
enum class HighScoreMode {
    INSERT,  // writes the game's result into the table, then shows it
    VIEW,    // shows the table only
};

// The frame's face colour, 1 to 7 with equal chances, from a generator seeded
// with the time of day (seconds since midnight).
int frameColour(double secondsOfDay);

// Blackens everything below the banner and draws the table. In insert mode it
// first writes `money` with the player's name, today's date and the time into
// its place. Waits for a key (one typed ahead ends it at once) and gives the
// way back into the menu: the menu area.
MenuWayIn showHighScoreScreen(HighScoreMode mode, const std::string& playerName, float money);
