// After a game: the wait for a fresh key over the end box, and the offer of a place in the high-score table.
#pragma once

#include "kit/menu_way.h"
#include "kit/shared_state.h"

// Drops the keys typed ahead and waits for a fresh one. When `money` beats
// place 40 of the table, asks for the player's name (starting with the one
// typed last; blank becomes "Noname"), draws the banner on a cleared screen and
// shows the table in insert mode, then gives the menu area as the way back;
// otherwise the full menu.
MenuWayIn offerHighScore(float money, SharedState& shared);
