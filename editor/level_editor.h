// The level editor: choose a level file or start a new level, edit it on the board, save it.
#pragma once

#include "game/board.h"
#include "kit/menu_way.h"

// Runs the editor on the program's board and gives the way back into the menu
// (the full menu), after F1 has saved the level or ESC has left without saving.
MenuWayIn runLevelEditor(Board& board);
