// The sprite sheet of the tile pictures: 13 sprites of 32 rows of 32 hexadecimal colour digits.
#pragma once

#include <array>

constexpr int SPRITE_COUNT = 13;
constexpr int SPRITE_ROWS = 32;

// Sprite k is rows 32 k to 32 k + 31; each row is 32 digits "0"-"9", "A"-"F",
// one colour number per pixel from left to right.
extern const std::array<const char*, SPRITE_COUNT * SPRITE_ROWS> TILE_SPRITES;
