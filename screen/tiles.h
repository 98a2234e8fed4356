// Tile pictures: painting a 32 x 32 tile by its code from the sprite sheet.
#pragma once

constexpr int TILE_SIZE = 32;

// Paints the picture of a tile code with its top-left pixel at (x, y).
// A kind without a sprite (the way) is a plain light grey square; a code that
// is no tile kind paints nothing.
void drawTile(float x, float y, int code);

// The same picture as drawTile's, standing for the tile kind chosen from a list
// (the editor's selection) rather than for a square.
void drawChoiceTile(float x, float y, int code);

// The most tiles drawTileRow takes at once: a row across the whole screen.
constexpr int MAX_STRIP_TILES = 20;

// Paints `count` tiles side by side from (x, y) to the right, codes[0] first,
// exactly as drawTile one after the other would, and faster: for whole x and y
// the tiles go onto the surface as one row of blocks.
void drawTileRow(float x, float y, const int* codes, int count);
