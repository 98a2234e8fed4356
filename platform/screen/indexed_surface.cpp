// Clipped drawing on the indexed surface: pixel, line, filled rectangle, outline, block copy.
#include "platform/screen/indexed_surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Draws into an array of palette indices and clips what falls outside. Slanted lines are tested
// pixel by pixel; straight lines, outlines and filled rectangles end in surfaceFillRect, which
// clips the corners once and sets whole rows, and blocks are clipped once and copied row by row.
// Drawn colours are cut to four bits, while a block's values are stored as they come.
bool onSurface(int x, int y) {
    return x >= 0 && x < SURFACE_WIDTH && y >= 0 && y < SURFACE_HEIGHT;
}

// A row of a block is copied in pieces of fixed size, the last piece
// overlapping the one before, or for a long row by the library: an inlined
// block move costs more to start than a tile's or a glyph's row takes.
constexpr int LONG_ROW = 128;

template <int SIZE>
void copyPiece(std::uint8_t* to, const std::uint8_t* from) {
    std::memcpy(to, from, SIZE);
}

[[gnu::noinline]] void copyLongRow(std::uint8_t* to, const std::uint8_t* from, int count) {
    std::memcpy(to, from, count);
}

template <int SIZE>
void copyInPieces(std::uint8_t* to, const std::uint8_t* from, int count) {
    for (int i = 0; i + SIZE <= count; i += SIZE) copyPiece<SIZE>(to + i, from + i);
    // Ends exactly at count: 20 bytes with SIZE 16 go as 0 to 15, then 4 to 19. count must be at
    // least SIZE, or this would start before the row.
    copyPiece<SIZE>(to + count - SIZE, from + count - SIZE);
}

void copyRow(std::uint8_t* to, const std::uint8_t* from, int count) {
    if (count >= LONG_ROW) {
        copyLongRow(to, from, count);
    } else if (count >= 16) {
        copyInPieces<16>(to, from, count);
    } else if (count >= 8) {
        copyInPieces<8>(to, from, count);
    } else {
        for (int i = 0; i < count; ++i) to[i] = from[i];
    }
}

std::uint8_t indexOf(int colour) {
    return static_cast<std::uint8_t>(colour & 15);
}

}  // namespace

void surfaceClear(IndexedSurface& surface) {
    std::memset(surface.pixels.data(), 0, surface.pixels.size());
}

void surfaceSetPixel(IndexedSurface& surface, int x, int y, int colour) {
    if (onSurface(x, y)) surface.pixels[y * SURFACE_WIDTH + x] = indexOf(colour);
}

int surfaceGetPixel(const IndexedSurface& surface, int x, int y) {
    // A place off the surface reads as 0, just as a black pixel does.
    return onSurface(x, y) ? surface.pixels[y * SURFACE_WIDTH + x] : 0;
}

void surfaceLine(IndexedSurface& surface, int x1, int y1, int x2, int y2, int colour) {
    if (x1 == x2 || y1 == y2) {
        surfaceFillRect(surface, x1, y1, x2, y2, colour);
        return;
    }
    // Bresenham, both ends included.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        surfaceSetPixel(surface, x1, y1, colour);
        if (x1 == x2 && y1 == y2) return;
        // Both tests need the error from before this step, as the first may change err. From (0,
        // 0) to (3, 1), err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void surfaceFillRect(IndexedSurface& surface, int x1, int y1, int x2, int y2, int colour) {
    int left = std::max(std::min(x1, x2), 0);
    int right = std::min(std::max(x1, x2), SURFACE_WIDTH - 1);
    int top = std::max(std::min(y1, y2), 0);
    int bottom = std::min(std::max(y1, y2), SURFACE_HEIGHT - 1);
    // The limits cross when nothing is on the surface: x from 650 to 700 gives left 650 and right
    // 639, which would make the memset length negative.
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y) {
        std::memset(&surface.pixels[y * SURFACE_WIDTH + left], indexOf(colour), right - left + 1);
    }
}

void surfaceRectOutline(IndexedSurface& surface, int x1, int y1, int x2, int y2, int colour) {
    surfaceFillRect(surface, x1, y1, x2, y1, colour);
    surfaceFillRect(surface, x1, y2, x2, y2, colour);
    surfaceFillRect(surface, x1, y1, x1, y2, colour);
    surfaceFillRect(surface, x2, y1, x2, y2, colour);
}

void surfaceBlit(IndexedSurface& surface, int x, int y, int width, int height, const std::uint8_t* colours) {
    int left = std::max(x, 0), right = std::min(x + width, SURFACE_WIDTH);
    int top = std::max(y, 0), bottom = std::min(y + height, SURFACE_HEIGHT);
    if (left >= right || top >= bottom) return;
    for (int row = top; row < bottom; ++row) {
        // With x = -3 and width 8, left is 0 and right is 5: each row skips 3 source bytes and
        // copies 5. The step between source rows stays the full width.
        const std::uint8_t* from = colours + static_cast<size_t>(row - y) * width + (left - x);
        copyRow(&surface.pixels[row * SURFACE_WIDTH + left], from, right - left);
    }
}

namespace {

// A row of blocks of one fixed width wholly on the surface, copied row by row straight from the blocks.
template <int WIDTH>
void copyBlockRow(IndexedSurface& surface, int x, int y, int height, const std::uint8_t* const* blocks, int count) {
    for (int row = 0; row < height; ++row) {
        std::uint8_t* to = &surface.pixels[(y + row) * SURFACE_WIDTH + x];
        for (int i = 0; i < count; ++i) std::memcpy(to + i * WIDTH, blocks[i] + row * WIDTH, WIDTH);
    }
}

}  // namespace

void surfaceBlitRow(IndexedSurface& surface, int x, int y, int width, int height, const std::uint8_t* const* blocks,
                    int count) {
    constexpr int TILE_WIDTH = 32;  // the tiles', which a level's board is drawn of
    bool inside = x >= 0 && y >= 0 && x + count * width <= SURFACE_WIDTH && y + height <= SURFACE_HEIGHT;
    if (width == TILE_WIDTH && inside) {
        copyBlockRow<TILE_WIDTH>(surface, x, y, height, blocks, count);
        return;
    }
    for (int i = 0; i < count; ++i) surfaceBlit(surface, x + i * width, y, width, height, blocks[i]);
}
