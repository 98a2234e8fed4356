// Checks of a whole run at each key wait: the board, the game's counters, the player's square, the files on disk.
#pragma once

#include <string>

#include "game/board.h"
#include "game/game_state.h"
#include "shell/program.h"

// Every cell holds a tile code; "" when so, else what is wrong.
std::string boardCodesFault(const Board& board);

// The counters are whole numbers within what the rules allow and the player's
// square is on the board; with `onTheBoard`, a placed player stands on a square
// one can stand on (way, water, a player's picture, the last exit). "" when so, else what is wrong.
std::string gameFault(const Board& board, const GameState& game, bool onTheBoard);

// The files of the current folder are whole: each level file 384 bytes, the
// high-score file empty or a whole table, nothing else left behind (but the
// chooser's listing while a run goes on). "" when so. Links, FIFOs and folders
// are the tests' own and not looked at.
std::string folderFault(bool runOver);

// The checks of a run at every key wait: set up with watchProgram, then give
// checkWatchedProgram as the headless platform's beforeEachWait. The first
// fault found is kept; the board is trusted to hold the player from the moment
// the game's status row is seen until the editor's strip is.
void watchProgram(const Program* program);
void checkWatchedProgram();
const std::string& watchedProgramFault();
int watchedKeyWaits();
