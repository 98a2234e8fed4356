// The arrow keys of the game: the move rules of game/move_rules.h, and what the screen shows of each move.
#pragma once

#include <string>

#include "game/board.h"
#include "game/game_state.h"
#include "game/move_rules.h"

extern const std::string MESSAGE_MOVE_BACK;      // " I CAN'T MOVE BACKWART! "
extern const std::string MESSAGE_LEVEL_CLEAR;    // " THIS LEVEL IS CLEAR!   "
extern const std::string MESSAGE_UNDERGROUND;    // " CRAZY WAY TO MOVE!     "

enum class MoveResult {
    STAYS_IN_LEVEL,  // moved or refused; the key loop goes on
    LEVEL_CLEARED,   // the exit was entered and `level` raised
};

enum class LimitResult { GO_ON, LOST };

// One arrow key: blanks the message field, makes the move of movePlayer and
// draws what it changed: the square left, the player's picture, the value
// and the message of the entered tile, or the refusal of a move straight back.
MoveResult tryMove(Board& board, GameState& game, Direction d);

// Lost when lives are below 1 or above 999, or swim below 0 or above 999;
// the broken value is drawn once more in the warning colours.
LimitResult checkCounterLimits(const GameState& game);
