// After a game: the wait for a fresh key over the end box, and the offer of a place in the high-score table.
#pragma once

#include "kit/menu_way.h"
#include "kit/shared_state.h"

// Drops the keys typed ahead, waits for a fresh one, and enters `money` in the
// table when it beats place 40; gives the way back into the menu.
MenuWayIn offerHighScore(float money, SharedState& shared);
