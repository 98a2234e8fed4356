// The end of a game: the "YOU LOOSE!" or "YOU WIN!" box over the board, then the high-score offer.
#pragma once

#include "shell/menu_way.h"
#include "shell/program.h"

// The lost box, then offerHighScore.
MenuWayIn endGameLost(Program& program);

// The won box, then offerHighScore.
MenuWayIn endGameWon(Program& program);

// Waits for a fresh key after the box; gives the way back into the menu.
MenuWayIn offerHighScore(Program& program);
