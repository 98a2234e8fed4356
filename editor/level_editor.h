// The level editor.
#pragma once

#include "game/board.h"
#include "kit/menu_way.h"

// Edits a level on the board and gives the way back into the menu (the full menu).
MenuWayIn runLevelEditor(Board& board);
