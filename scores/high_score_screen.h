// The high-score screen.
#pragma once

#include "kit/menu_way.h"
#include "kit/shared_state.h"

// Shows the table (inserting a result first in insert mode), sets the mode
// back to insert, and gives the way back into the menu (the menu area).
MenuWayIn showHighScoreScreen(SharedState& shared);
