// The whole program's state, and the program itself from its start to its exit status.
#pragma once

#include "game/board.h"
#include "game/game_state.h"
#include "kit/shared_state.h"

// Everything that lives for a whole run; nothing else is kept between calls.
struct Program {
    Board board = wallBoard();
    GameState game;
    SharedState shared;
};

// Runs the program on the current platform: check screen, main menu, modes.
// Gives the exit status: 0 after "EXIT GAME", 1 after the error screen.
int runProgram(Program& program);
