// The state of the running game: counters, the player's square and the move fields.
#pragma once

#include "game/tile_codes.h"

enum Direction { DIR_NONE = 0, DIR_UP = 1, DIR_DOWN = 2, DIR_LEFT = 3, DIR_RIGHT = 4 };

struct GameState {
    float level = 1;
    float lives = 1;
    float money = 0;
    float swim = 0;
    int playerColumn = 1;  // 1 to 20
    int playerRow = 1;     // 1 to 14
    int playerCell = 1;    // (playerRow - 1) * 20 + playerColumn
    TileCode tileBehind = TILE_WAY;
    int swimPaid = 0;
    Direction lastMove = DIR_NONE;
    // False on a level without a square to stand on (only walls and exits):
    // then no move is possible and only ESC ends the game.
    bool playerPlaced = true;
};
