// The state of the running game: counters, the player's square and the move fields.
#pragma once

#include <array>

#include "game/board.h"
#include "kit/tile_kinds.h"
#include "platform/platform.h"

enum Direction { DIR_NONE = 0, DIR_UP = 1, DIR_DOWN = 2, DIR_LEFT = 3, DIR_RIGHT = 4 };

// The arrow key of each direction from DIR_UP on: its step on the board and its
// script word are the key table's.
constexpr std::array<PcKey, 4> DIRECTION_KEYS = {PcKey::UP, PcKey::DOWN, PcKey::LEFT, PcKey::RIGHT};

constexpr const PcKeyRow& directionKeyRow(Direction d) {
    return pcKeyRow(DIRECTION_KEYS[static_cast<std::size_t>(d) - 1]);
}

struct GameState {
    float level = 1;
    float lives = 1;
    float money = 0;
    float swim = 0;
    int playerCell = 1;  // the player's square, 1 to 280
    TileCode tileBehind = TILE_WAY;
    int swimPaid = 0;
    Direction lastMove = DIR_NONE;
    // False on a level without a square to stand on (only walls and exits):
    // then no move is possible and only ESC ends the game.
    bool playerPlaced = true;
};

// The player's square: its column, row and cell.
inline BoardSquare playerSquare(const GameState& game) {
    return squareOfCell(game.playerCell);
}
