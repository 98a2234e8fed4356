// The main menu: the banner, five items with their markers, and the way into every mode.
#pragma once

#include "shell/program_state.h"

// Runs the menu from its full way in until "EXIT GAME", which leaves the text
// screen behind. Every mode comes back into this loop.
void runMainMenu(Program& program);

// Draws the whole menu screen as it stands when an item is chosen: the cleared
// screen, the banner, the items and the markers, the one of `selection` red.
void drawMenuScreen(int selection);
