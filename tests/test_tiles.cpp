// Tests of drawTile: the way square, shared and full pictures, the wall's pixels, codes without a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/status_panel.h"
#include "screen/graphics.h"
#include "screen/tiles.h"
#include "tests/support/game_test_support.h"

namespace {

// Adds nothing to GraphicsTest; it gives these tests their suite name.
class Tiles : public GraphicsTest {};

// The square covers x 64 to 95 and y 96 to 127. The last two loops read one pixel beyond each
// side, where the fill colour must remain.
TEST_F(Tiles, WayIsAUniformGreySquare) {
    fillScreen(1);
    drawTile(64, 96, TILE_WAY);
    for (int y = 96; y < 128; ++y)
        for (int x = 64; x < 96; ++x) ASSERT_EQ(pixelAt(x, y), 7) << x << "," << y;
    for (int x : {63, 96}) EXPECT_EQ(pixelAt(x, 100), 1);
    for (int y : {95, 128}) EXPECT_EQ(pixelAt(70, y), 1);
}

// A pixel that drawTile left out could match the picture by chance over one background, but not
// over both 0 and 15.
TEST_F(Tiles, EveryCodeReplacesAllItsPixels) {
    for (int code = 0; code < TILE_CODE_COUNT; ++code) {
        for (int before : {0, 15}) {
            fillScreen(before);
            drawTile(32, 64, code);
            EXPECT_TRUE(showsTileAt(32, 64, code)) << "code " << code << " over colour " << before;
            EXPECT_EQ(pixelAt(31, 64), before);
            EXPECT_EQ(pixelAt(64, 95), before);
        }
    }
}

TEST_F(Tiles, MysteryTilesLookAlike) {
    drawTile(0, 0, TILE_MYSTERY_LIFE_PLUS);
    drawTile(32, 0, TILE_MYSTERY_LIFE_MINUS);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(pixelAt(x, y), pixelAt(x + 32, y)) << x << "," << y;
}

// The fill colour 1 is none of the colours expected, so a pixel left unpainted cannot pass.
TEST_F(Tiles, WallPixels) {
    fillScreen(1);
    drawTile(0, 0, TILE_WALL);
    EXPECT_EQ(pixelAt(0, 0), 8);
    EXPECT_EQ(pixelAt(1, 0), 0);
    EXPECT_EQ(pixelAt(2, 0), 15);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(pixelAt(x, 7), 0) << x;
    EXPECT_EQ(pixelAt(31, 23), 8);
    EXPECT_EQ(pixelAt(31, 31), 0);
}

// The codes include the nearest ones outside the range at both ends, -1 and TILE_CODE_COUNT.
TEST_F(Tiles, CodesWithoutAPicturePaintNothing) {
    fillScreen(5);
    for (int code : {-1, TILE_CODE_COUNT, TILE_CODE_COUNT + 1, 255, 1000}) drawTile(0, 0, code);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(pixelAt(x, y), 5);
}

// The board is 20 by 14 tiles of 32 pixels, 640 by 448. The exact count shows that no square is
// missing and that nothing grey reaches the status row, which begins at y 448.
TEST_F(Tiles, BoardCoversTheScreenAboveTheStatusRow) {
    fillScreen(1);
    Board board = wallBoard();
    board.cells.fill(TILE_WAY);
    drawBoard(board);
    int grey = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) grey += pixelAt(x, y) == 7;
    EXPECT_EQ(grey, 640 * 448);
    EXPECT_EQ(pixelAt(639, 447), 7);
    EXPECT_EQ(pixelAt(0, 448), 1);
}

// A row of tiles from whole (x, y): every pixel on the surface shows its tile's
// picture (an unknown code leaves colour 5), and the pixels around are untouched.
void expectTileRow(int x, int y, const std::vector<int>& codes) {
    // The area looked at is the row with a border of one pixel, cut to the screen. Callers must
    // have filled the screen with colour 5, which is expected outside the row and under unknown
    // codes.
    int width = 32 * static_cast<int>(codes.size());
    for (int py = std::max(y - 1, 0); py <= std::min(y + 32, 479); ++py) {
        for (int px = std::max(x - 1, 0); px <= std::min(x + width, 639); ++px) {
            bool inside = px >= x && px < x + width && py >= y && py < y + 32;
            // For a row at x -40 the first pixel on the screen is 0, and (0 + 40) / 32 gives tile
            // 1, column 8 of its picture. The division is done only inside the row, where px - x
            // cannot be negative.
            int code = inside ? codes[(px - x) / 32] : -1;
            int want = code >= 0 && code < 15 ? tilePixel(code, (px - x) % 32, py - y) : 5;
            ASSERT_EQ(pixelAt(px, py), want) << "row at " << x << "," << y << ", pixel " << px << "," << py;
        }
    }
}

TEST_F(Tiles, ARowOfTilesShowsEachTileAndIsClipped) {
    struct Case {
        int x, y;
        std::vector<int> codes;
    };
    // At (-40, -20) the first tile lies wholly off the screen, and the second shows its last 24
    // columns and last 12 rows. At (600, 470) ten rows remain, with all 32 columns of the first
    // tile and 8 of the second.
    const std::vector<Case> cases = {
        {0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2, 3, 4}},
        {64, 100, {3, 14, -1, 13}},  // an unknown code among them paints nothing
        {-40, -20, {0, 2, 3}},       // off the left and top edges
        {600, 470, {8, 3}},          // off the right and bottom edges
        {0, 448, std::vector<int>(20, 0)},
    };
    for (const Case& c : cases) {
        fillScreen(5);
        drawTileRow(static_cast<float>(c.x), static_cast<float>(c.y), c.codes.data(), static_cast<int>(c.codes.size()));
        expectTileRow(c.x, c.y, c.codes);
        fillScreen(5);
        // The same places drawn tile by tile must meet the same expectation, so the row and the
        // single tiles cannot drift apart.
        for (size_t i = 0; i < c.codes.size(); ++i) drawTile(c.x + 32.0f * i, c.y, c.codes[i]);
        expectTileRow(c.x, c.y, c.codes);
    }
}

// Halves go to the even neighbour: the tiles at 10.5, 42.5 and 74.5 land on 10, 42 and 74. A row
// that rounded in another way would be shifted by a pixel or leave gaps.
TEST_F(Tiles, ARowAtAFractionalPlaceIsTheTilesOneByOne) {
    const int codes[] = {0, 3, 8};
    fillScreen(5);
    for (int i = 0; i < 3; ++i) drawTile(10.5f + 32 * i, 20.5f, codes[i]);
    IndexedSurface oneByOne = screenState().surface;
    fillScreen(5);
    drawTileRow(10.5f, 20.5f, codes, 3);
    EXPECT_TRUE(screenState().surface.pixels == oneByOne.pixels);
    EXPECT_EQ(pixelAt(10, 20), tilePixel(0, 0, 0));  // 10.5 and 20.5 go to the even 10 and 20
}

// Only a quarter of each tile is on the screen: the wall's upper left 16 by 16 pixels, and the
// way's lower right ones at 0 to 15. Pixel (16, 16) is the first one beyond.
TEST_F(Tiles, ClippedAtTheEdges) {
    fillScreen(1);
    drawTile(624, 464, TILE_WALL);
    drawTile(-16, -16, TILE_WAY);
    EXPECT_EQ(pixelAt(624, 464), 8);
    EXPECT_EQ(pixelAt(0, 0), 7);
    EXPECT_EQ(pixelAt(15, 15), 7);
    EXPECT_EQ(pixelAt(16, 16), 1);
}

}  // namespace
