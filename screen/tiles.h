// Tile pictures: painting a 32 x 32 tile by its code from the sprite sheet.
#pragma once

constexpr int TILE_SIZE = 32;

// Paints the picture of a tile code with its top-left pixel at (x, y).
// TILE_WAY is a plain light grey square; a code outside 0 to 14 paints nothing.
void drawTile(float x, float y, int code);
