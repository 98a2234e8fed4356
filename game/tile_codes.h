// The tile codes of the board and their characters in level files.
#pragma once

#include <cstdint>

using TileCode = std::int16_t;

// A cell holding zero is therefore a wall.
constexpr TileCode TILE_WALL = 0;
constexpr TileCode TILE_MONEY_10 = 1;
constexpr TileCode TILE_PLAYER = 2;
constexpr TileCode TILE_WAY = 3;
constexpr TileCode TILE_LIFE_MINUS = 4;
constexpr TileCode TILE_LIFE_PLUS = 5;
constexpr TileCode TILE_SWIM_PLUS = 6;
constexpr TileCode TILE_WATER = 7;
constexpr TileCode TILE_EXIT = 8;
constexpr TileCode TILE_PLAYER_SWIMMING = 9;
constexpr TileCode TILE_MONEY_100 = 10;
constexpr TileCode TILE_MYSTERY_LIFE_PLUS = 11;
constexpr TileCode TILE_MYSTERY_LIFE_MINUS = 12;
constexpr TileCode TILE_UNDERGROUND = 13;
constexpr TileCode TILE_MONEY_1000 = 14;
// Codes run from 0 to 14 without a gap, so the count is the highest code plus one; adding code 15
// means raising it to 16.
constexpr int TILE_CODE_COUNT = 15;
