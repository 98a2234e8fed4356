// The state of the running game: counters, the player's square and the move fields.
#pragma once

#include "game/board.h"
#include "game/directions.h"
#include "kit/tile_kinds.h"

struct GameState {
    float level = 1;
    float lives = 1;
    float money = 0;
    float swim = 0;
    int playerCell = 1;  // the player's square, 1 to 280
    TileCode tileBehind = TILE_WAY;
    int swimPaid = 0;
    Direction lastMove = Direction::NONE;
    // False on a level without a square to stand on (only walls and exits):
    // then no move is possible and only ESC ends the game.
    bool playerPlaced = true;
};

// The player's square: its column, row and cell.
inline BoardSquare playerSquare(const GameState& game) {
    return squareOfCell(game.playerCell);
}
