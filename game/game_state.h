// The state of the running game: counters, the player's square and the move fields.
#pragma once

#include <array>

#include "game/board.h"
#include "kit/tile_kinds.h"
#include "platform/platform.h"

enum class Direction { DIR_NONE = 0, DIR_UP = 1, DIR_DOWN = 2, DIR_LEFT = 3, DIR_RIGHT = 4 };

// The arrow key of each direction but DIR_NONE, in the order of Direction: its
// step on the board and its script word are the key table's.
struct DirectionKey {
    Direction direction;
    PcKey key;
};

constexpr std::array<DirectionKey, 4> DIRECTION_KEYS = {{
    {Direction::DIR_UP, PcKey::UP},
    {Direction::DIR_DOWN, PcKey::DOWN},
    {Direction::DIR_LEFT, PcKey::LEFT},
    {Direction::DIR_RIGHT, PcKey::RIGHT},
}};

constexpr bool directionKeysInOrder() {
    for (std::size_t i = 0; i < DIRECTION_KEYS.size(); ++i) {
        if (static_cast<std::size_t>(DIRECTION_KEYS[i].direction) != i + 1) return false;
    }
    return true;
}
static_assert(directionKeysInOrder(), "one row per direction after DIR_NONE, in the order of Direction");

// The key table's row of the arrow key of d, which is not DIR_NONE.
constexpr const PcKeyRow& directionKeyRow(Direction d) {
    return pcKeyRow(DIRECTION_KEYS[static_cast<std::size_t>(d) - 1].key);
}

struct GameState {
    float level = 1;
    float lives = 1;
    float money = 0;
    float swim = 0;
    int playerCell = 1;  // the player's square, 1 to 280
    TileCode tileBehind = TILE_WAY;
    int swimPaid = 0;
    Direction lastMove = Direction::DIR_NONE;
    // False on a level without a square to stand on (only walls and exits):
    // then no move is possible and only ESC ends the game.
    bool playerPlaced = true;
};

// The player's square: its column, row and cell.
inline BoardSquare playerSquare(const GameState& game) {
    return squareOfCell(game.playerCell);
}
