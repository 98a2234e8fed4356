// The player's moves: which are allowed, what each entered tile does, the underground way, the counter limits.
#pragma once

#include <string>

#include "game/game_state.h"
#include "game/board.h"

extern const std::string MESSAGE_MOVE_BACK;      // " I CAN'T MOVE BACKWART! "
extern const std::string MESSAGE_LEVEL_CLEAR;    // " THIS LEVEL IS CLEAR!   "
extern const std::string MESSAGE_UNDERGROUND;    // " CRAZY WAY TO MOVE!     "

enum MoveResult {
    MOVE_STAYS_IN_LEVEL,  // moved or refused; the key loop goes on
    MOVE_LEVEL_CLEARED,   // the exit was entered and `level` raised
};

enum LimitResult { LIMITS_GO_ON, LIMITS_LOST };

// The direction of an arrow key code, DIR_NONE for any other key.
Direction directionOfKey(const std::string& key);

// The direction that undoes d.
Direction oppositeDirection(Direction d);

// One arrow key: blanks the message field, moves if the target is on the
// board, not a wall and not straight back, and applies the entered tile.
MoveResult tryMove(Board& board, GameState& game, Direction d);

// The effect of the square the player has just entered (never the exit).
void applyTileEffect(Board& board, GameState& game);

// Entering an underground square: out at the first other one in reading order.
void passUnderground(Board& board, GameState& game);

// Lost when lives are below 1 or above 999, or swim below 0 or above 999;
// the broken value is drawn once more in the warning colours.
LimitResult checkCounterLimits(const GameState& game);
