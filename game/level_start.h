// The start of a level: reading its file, placing the player, drawing the board and the status row.
#pragma once

#include <optional>

#include "game/board.h"
#include "game/game_state.h"
#include "kit/game_inputs.h"

enum class LevelStart {
    STARTED,  // the board and status row are drawn; the key loop may begin
    MISSING,  // the level file gives no level: the game is won
};

// Sets swimPaid 0, tileBehind TILE_WAY and lastMove Direction::NONE.
void resetMoveFields(GameState& game);

// Puts the player on the level's start square. Without one, on the first
// square that is neither wall nor exit, which becomes the start square; with
// none of those either, on cell 1 with no move possible.
void placePlayer(Board& board, GameState& game, const std::optional<BoardSquare>& start);

// Draws the level: the board, on level 1 the status row, the level value and
// the blank message field; then drops the keys pressed meanwhile.
void showLevel(const Board& board, const GameState& game);

// Starts the level numbered `level` from its file, read through the game's inputs.
LevelStart loadLevel(Board& board, GameState& game, GameInputs& inputs);
