// The 640 x 480 indexed graphics surface of the screen state, with its clipped primitives.
#pragma once

#include <array>
#include <cstdint>

constexpr int SURFACE_WIDTH = 640;
constexpr int SURFACE_HEIGHT = 480;

// One palette index per pixel, row by row from the top left.
struct IndexedSurface {
    std::array<std::uint8_t, SURFACE_WIDTH * SURFACE_HEIGHT> pixels{};
};

void surfaceClear(IndexedSurface& surface);
void surfaceSetPixel(IndexedSurface& surface, int x, int y, int colour);
int surfaceGetPixel(const IndexedSurface& surface, int x, int y);
void surfaceLine(IndexedSurface& surface, int x1, int y1, int x2, int y2, int colour);
void surfaceFillRect(IndexedSurface& surface, int x1, int y1, int x2, int y2, int colour);
void surfaceRectOutline(IndexedSurface& surface, int x1, int y1, int x2, int y2, int colour);
// Copies a width x height block of colours 0 to 15, row by row, with its top left at (x, y).
void surfaceBlit(IndexedSurface& surface, int x, int y, int width, int height, const std::uint8_t* colours);
// Copies `count` width x height blocks side by side from (x, y), block i from blocks[i], as surfaceBlit of each would.
void surfaceBlitRow(IndexedSurface& surface, int x, int y, int width, int height, const std::uint8_t* const* blocks,
                    int count);
