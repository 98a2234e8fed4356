// Paints tiles pixel by pixel from the sprite sheet; the way tile is a plain grey square.
#include "screen/tiles.h"

#include <array>

#include "platform/platform.h"
#include "screen/graphics.h"
#include "screen/tile_sprites.h"

namespace {

constexpr int WAY_CODE = 3;
constexpr int WAY_COLOUR = 7;
constexpr int NO_SPRITE = -1;

// The sprite of each tile code 0 to 14; the way has none, codes 11 and 12 share one.
constexpr std::array<int, 15> SPRITE_OF_CODE = {0, 1, 2, NO_SPRITE, 3, 4, 5, 6, 7, 8, 9, 10, 10, 11, 12};

// The colour of a sprite digit, or -1 for a character that is none.
int digitColour(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The pixel column of character c of a row drawn from x: x + c to the nearest
// pixel, which for a whole x is simply its pixel plus c.
int pixelColumn(float x, int left, bool wholeX, int c) {
    return wholeX ? left + c : pixelCoordinate(x + static_cast<float>(c));
}

void drawSpriteRow(const char* digits, float x, float y) {
    int py = pixelCoordinate(y), left = pixelCoordinate(x);
    bool wholeX = static_cast<float>(left) == x;
    for (int c = 0; digits[c] != '\0'; ++c) {
        int colour = digitColour(digits[c]);
        if (colour >= 0) platformSetPixel(pixelColumn(x, left, wholeX, c), py, colour);
    }
}

}  // namespace

void drawTile(float x, float y, int code) {
    if (code == WAY_CODE) {
        platformFillRect(pixelCoordinate(x), pixelCoordinate(y), pixelCoordinate(x + 31), pixelCoordinate(y + 31),
                         WAY_COLOUR);
        return;
    }
    if (code < 0 || code >= static_cast<int>(SPRITE_OF_CODE.size())) return;
    int sprite = SPRITE_OF_CODE[code];
    for (int r = 0; r < SPRITE_ROWS; ++r) drawSpriteRow(TILE_SPRITES[sprite * SPRITE_ROWS + r], x, y + r);
}
