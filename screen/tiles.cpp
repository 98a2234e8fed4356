// Paints tiles row by row from the sprite sheet, each kind's sprite from its row; the way is a plain grey square.
#include "screen/tiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "kit/tile_kinds.h"
#include "platform/platform.h"
#include "screen/graphics.h"
#include "screen/tile_sprites.h"

namespace {

constexpr int WAY_COLOUR = 7;
constexpr int NO_COLOUR = -1;

constexpr bool spritesOnTheSheet() {
    for (const TileKind& kind : TILE_KINDS) {
        if (kind.sprite != NO_SPRITE && (kind.sprite < 0 || kind.sprite >= SPRITE_COUNT)) return false;
    }
    return true;
}
static_assert(spritesOnTheSheet(), "every tile kind's sprite is on the sheet");

// The sprite of a tile code; NO_SPRITE for a plain grey square, or a code that is none.
int spriteOfCode(int code) {
    const TileKind* kind = tileKind(code);
    return kind ? kind->sprite : NO_SPRITE;
}

bool isGreySquare(int code) {
    const TileKind* kind = tileKind(code);
    return kind && kind->sprite == NO_SPRITE;
}

// A sprite as colour indices, row by row, ready to be copied onto the surface.
struct SpritePixels {
    std::array<std::uint8_t, SPRITE_ROWS * TILE_SIZE> colours{};
    bool whole = true;  // false when a character of the sheet is no colour digit
};

// The colour of a sprite digit, or NO_COLOUR for a character that is none.
int digitColour(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return NO_COLOUR;
}

SpritePixels decodeSprite(int sprite) {
    SpritePixels pixels;
    for (int r = 0; r < SPRITE_ROWS; ++r) {
        const char* digits = TILE_SPRITES[sprite * SPRITE_ROWS + r];
        for (int c = 0; c < TILE_SIZE && pixels.whole; ++c) {
            int colour = digitColour(digits[c]);  // the row's end is no digit either
            pixels.whole = colour != NO_COLOUR;
            pixels.colours[r * TILE_SIZE + c] = static_cast<std::uint8_t>(colour);
        }
        pixels.whole = pixels.whole && digits[TILE_SIZE] == '\0';
    }
    return pixels;
}

// The sheet decoded once, on first use.
const std::array<SpritePixels, SPRITE_COUNT>& decodedSprites() {
    static const std::array<SpritePixels, SPRITE_COUNT> sprites = [] {
        std::array<SpritePixels, SPRITE_COUNT> all;
        for (int sprite = 0; sprite < SPRITE_COUNT; ++sprite) all[sprite] = decodeSprite(sprite);
        return all;
    }();
    return sprites;
}

bool isWhole(float value) { return std::nearbyint(value) == value; }

// The pixel column of character c of a row drawn from x: x + c to the nearest
// pixel, which for a whole x is simply its pixel plus c.
int pixelColumn(float x, int left, bool wholeX, int c) {
    return wholeX ? left + c : pixelCoordinate(x + static_cast<float>(c));
}

// One sprite row pixel by pixel, for a tile at a fractional place.
void drawSpriteRow(const char* digits, float x, float y) {
    int py = pixelCoordinate(y), left = pixelCoordinate(x);
    bool wholeX = static_cast<float>(left) == x;
    for (int c = 0; digits[c] != '\0'; ++c) {
        int colour = digitColour(digits[c]);
        if (colour >= 0) platformSetPixel(pixelColumn(x, left, wholeX, c), py, colour);
    }
}

void drawSpritePixelByPixel(int sprite, float x, float y) {
    for (int r = 0; r < SPRITE_ROWS; ++r) drawSpriteRow(TILE_SPRITES[sprite * SPRITE_ROWS + r], x, y + r);
}

// A tile on whole pixels is its sprite copied as one block: the same pixels as
// setting them one by one, and the same coordinate errors.
void drawSpriteBlock(const SpritePixels& pixels, float x, float y) {
    int top = pixelCoordinate(y), left = pixelCoordinate(x);
    pixelCoordinate(y + (SPRITE_ROWS - 1));
    platformBlit(left, top, TILE_SIZE, SPRITE_ROWS, pixels.colours.data());
}

// True when the tile of a code is a block of known colours, the way's grey or a whole sprite.
bool isBlockTile(int code) {
    if (isGreySquare(code)) return true;
    if (!tileKind(code)) return false;
    return decodedSprites()[spriteOfCode(code)].whole;
}

// The colours of a tile that is a block: its sprite's, or the way's grey square.
const std::uint8_t* blockColours(int code) {
    static const std::array<std::uint8_t, SPRITE_ROWS* TILE_SIZE> greySquare = [] {
        std::array<std::uint8_t, SPRITE_ROWS * TILE_SIZE> colours;
        colours.fill(WAY_COLOUR);
        return colours;
    }();
    return isGreySquare(code) ? greySquare.data() : decodedSprites()[spriteOfCode(code)].colours.data();
}

// Whether a strip of `count` tiles from (x, y) can be copied as one row of blocks: whole
// pixels, coordinates the tiles could be drawn at, and known pictures only.
bool stripFits(float x, float y, const int* codes, int count) {
    if (!isWhole(x) || !isWhole(y) || count > MAX_STRIP_TILES) return false;
    constexpr float LIMIT = 32767;
    if (x < -LIMIT - 1 || y < -LIMIT - 1 || x + count * TILE_SIZE - 1 > LIMIT || y + SPRITE_ROWS - 1 > LIMIT) {
        return false;
    }
    return std::all_of(codes, codes + count, isBlockTile);
}

PictureRole roleOfCode(int code) {
    if (code == TILE_PLAYER || code == TILE_PLAYER_SWIMMING) return PictureRole::PLAYER;
    return code == TILE_EXIT ? PictureRole::GOAL : PictureRole::SCENERY;
}

// The picture names of the tile codes, worked out once on first use.
const std::string& pictureNameOfCode(int code) {
    static const std::array<std::string, TILE_CODE_COUNT> names = [] {
        std::array<std::string, TILE_CODE_COUNT> all;
        for (int c = 0; c < TILE_CODE_COUNT; ++c) all[c] = tilePictureName(static_cast<TileCode>(c));
        return all;
    }();
    return names[static_cast<std::size_t>(code)];
}

// Tells the platform which tile's picture now stands at (x, y), once it is drawn.
void tellPicture(float x, float y, int code, PictureRole role) {
    platformPictureShown(pixelCoordinate(x), pixelCoordinate(y), TILE_SIZE, pictureNameOfCode(code), role);
}

void paintTile(float x, float y, int code) {
    if (isGreySquare(code)) {
        platformFillRect(pixelCoordinate(x), pixelCoordinate(y), pixelCoordinate(x + 31), pixelCoordinate(y + 31),
                         WAY_COLOUR);
        return;
    }
    int sprite = spriteOfCode(code);
    const SpritePixels& pixels = decodedSprites()[sprite];
    if (pixels.whole && isWhole(x) && isWhole(y)) {
        drawSpriteBlock(pixels, x, y);
    } else {
        drawSpritePixelByPixel(sprite, x, y);
    }
}

}  // namespace

void drawTile(float x, float y, int code) {
    if (!tileKind(code)) return;
    paintTile(x, y, code);
    tellPicture(x, y, code, roleOfCode(code));
}

void drawTileRow(float x, float y, const int* codes, int count) {
    if (!stripFits(x, y, codes, count)) {
        for (int i = 0; i < count; ++i) drawTile(x + static_cast<float>(i * TILE_SIZE), y, codes[i]);
        return;
    }
    std::array<const std::uint8_t*, MAX_STRIP_TILES> blocks;
    for (int i = 0; i < count; ++i) blocks[i] = blockColours(codes[i]);
    platformBlitRow(pixelCoordinate(x), pixelCoordinate(y), TILE_SIZE, SPRITE_ROWS, blocks.data(), count);
    for (int i = 0; i < count; ++i)
        tellPicture(x + static_cast<float>(i * TILE_SIZE), y, codes[i], roleOfCode(codes[i]));
}

void drawChoiceTile(float x, float y, int code) {
    if (!tileKind(code)) return;
    paintTile(x, y, code);
    tellPicture(x, y, code, PictureRole::CHOICE);
}
