// Tests of the bevelled box, font text, the banner and number text, read off the indexed surface.
#include <gtest/gtest.h>

#include <limits>

#include "platform/headless/headless.h"
#include "screen/font8x8.h"
#include "screen/font_text.h"
#include "screen/graphics.h"
#include "kit/number_text.h"
#include "kit/program_error.h"
#include "tests/support/test_support.h"

namespace {

class ScreenKit : public GraphicsTest {};

constexpr int NO_PIXEL = std::numeric_limits<int>::min();

TEST_F(ScreenKit, BevelBoxEdgesCornersAndInside) {
    // A ground colour that the box does not use makes a pixel painted outside it visible.
    fillScreen(1);
    // Both corner points belong to the box: x 230 to 250 and y 176 to 196, then face, light and
    // dark colour. Where a light and a dark edge meet, top right and bottom left, dark wins.
    drawBevelBox(230, 176, 250, 196, 7, 15, 8);
    struct Case { int x, y, colour; const char* what; };
    const Case cases[] = {
        {230, 176, 15, "top-left corner is light"},  {240, 176, 15, "top edge"},
        {230, 186, 15, "left edge"},                  {250, 176, 8, "top-right corner is dark"},
        {230, 196, 8, "bottom-left corner is dark"},  {250, 196, 8, "bottom-right corner"},
        {250, 186, 8, "right edge"},                  {240, 196, 8, "bottom edge"},
        {231, 177, 7, "inside starts"},               {249, 195, 7, "inside ends"},
        {229, 186, 1, "left of the box untouched"},   {251, 186, 1, "right of the box untouched"},
        {240, 175, 1, "above untouched"},             {240, 197, 1, "below untouched"},
    };
    for (const Case& c : cases) EXPECT_EQ(pixelAt(c.x, c.y), c.colour) << c.what;
}

TEST_F(ScreenKit, SmallBoxHasTwoByTwoInside) {
    fillScreen(1);
    drawBevelBox(10, 10, 13, 13, 5, 15, 8);
    // The box is 4 by 4 pixels and its edge one pixel wide, which leaves 2 by 2 = 4 pixels of
    // face. A comparison that holds adds 1.
    int inside = 0;
    for (int y = 10; y <= 13; ++y)
        for (int x = 10; x <= 13; ++x) inside += pixelAt(x, y) == 5;
    EXPECT_EQ(inside, 4);
    EXPECT_EQ(pixelAt(11, 11), 5);
    EXPECT_EQ(pixelAt(12, 12), 5);
}

TEST_F(ScreenKit, BlackAreaBelowBannerLeavesRowsAbove) {
    fillScreen(3);
    // With the same colour for face, light and dark the bevel box serves as a plain filled area.
    drawBevelBox(0, 100, 639, 479, 0, 0, 0);
    for (int y : {100, 250, 479}) for (int x : {0, 320, 639}) EXPECT_EQ(pixelAt(x, y), 0);
    for (int x : {0, 320, 639}) EXPECT_EQ(pixelAt(x, 99), 3);
}

TEST_F(ScreenKit, FractionsGoToTheNearestPixelAndFarCoordinatesFail) {
    fillScreen(1);
    drawBevelBox(10.4f, 20.5f, 30.6f, 40, 7, 15, 8);
    EXPECT_EQ(pixelAt(10, 30), 15);  // 10.4 -> 10
    EXPECT_EQ(pixelAt(20, 20), 15);  // 20.5 -> 20, the even neighbour
    EXPECT_EQ(pixelAt(31, 30), 8);   // 30.6 -> 31
    try {
        drawBevelBox(0, 0, 40000, 10, 7, 15, 8);
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "a coordinate beyond 32767 was drawn";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.errorNumber, ERROR_COORDINATE);
    }
}

// A coordinate goes to the nearest pixel, a half to the even one, on both sides of zero and at the ends of
// the range; beyond the range (and for what is no number) the drawing fails.
TEST(PixelCoordinate, NearestWithHalvesToEvenAndTheRangeEnds) {
    const struct {
        float value;
        int pixel;  // or ERROR_COORDINATE's failure, for NO_PIXEL
    } cases[] = {
        {0.0f, 0},
        {-0.0f, 0},
        {0.49999997f, 0},
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {-0.6f, -1},
        {639.4f, 639},
        {1e-30f, 0},
        {32767.4f, 32767},
        {-32768.5f, -32768},
        {32767.5f, NO_PIXEL},
        {-32768.6f, NO_PIXEL},
        {1e9f, NO_PIXEL},
        {-1e30f, NO_PIXEL},
        {std::numeric_limits<float>::infinity(), NO_PIXEL},
        {std::numeric_limits<float>::quiet_NaN(), NO_PIXEL},
    };
    for (const auto& c : cases) {
        if (c.pixel != NO_PIXEL) {
            EXPECT_EQ(pixelCoordinate(c.value), c.pixel) << c.value;
            continue;
        }
        try {
            pixelCoordinate(c.value);
            ADD_FAILURE() << c.value << " gave a pixel";
        } catch (const ProgramError& error) {
            EXPECT_EQ(error.errorNumber, ERROR_COORDINATE) << c.value;
        }
    }
}

TEST_F(ScreenKit, FontTextBandsAndTheNinthPixel) {
    fillScreen(1);
    // Row and column count from 1 in cells of 8 pixels: row 24 gives y (24 - 1) * 8 = 184, column
    // 34 gives x (34 - 1) * 8 = 264. Ten characters fill x 264 to 343.
    drawFontText("START GAME", 24, 34, 15, 11, 3);
    // Every pixel of x 264 to 344, y 184 to 191 is black or a band colour of its glyph row.
    const int bandOfRow[8] = {15, 15, 11, 11, 11, 3, 3, 3};
    for (int r = 0; r < 8; ++r) {
        for (int x = 264; x <= 343; ++x) {
            // i is the character and k the pixel column in it; bit 7 of a font byte is the
            // leftmost pixel. For x = 275, i is 1 and k is 3, so bit 4 is read.
            int i = (x - 264) / 8, k = (x - 264) % 8;
            // The cast keeps the index from going negative for characters above 127 where char is
            // signed.
            bool set = (FONT_8X8[static_cast<unsigned char>("START GAME"[i])][r] >> (7 - k)) & 1;
            ASSERT_EQ(pixelAt(x, 184 + r), set ? bandOfRow[r] : 0) << "x " << x << " row " << r;
        }
        EXPECT_EQ(pixelAt(344, 184 + r), 0) << "the ninth pixel after the text is black";
        EXPECT_EQ(pixelAt(345, 184 + r), 1);
        EXPECT_EQ(pixelAt(263, 184 + r), 1);
    }
    EXPECT_EQ(pixelAt(300, 183), 1);
    EXPECT_EQ(pixelAt(300, 192), 1);
}

TEST_F(ScreenKit, BlankPaintsItsWholeCellAndHalfCellsStartMidway) {
    fillScreen(1);
    // Half cells are kept, not rounded off: (21.5 - 1) * 8 = 164 and (12.5 - 1) * 8 = 92. The nine
    // columns to x 100 include the extra black one.
    drawFontText(" ", 21.5f, 12.5f, 15, 11, 3);  // starts at (92, 164)
    for (int y = 164; y <= 171; ++y)
        for (int x = 92; x <= 100; ++x) EXPECT_EQ(pixelAt(x, y), 0);
    EXPECT_EQ(pixelAt(91, 164), 1);
    EXPECT_EQ(pixelAt(92, 163), 1);
    EXPECT_EQ(pixelAt(92, 172), 1);
}

TEST_F(ScreenKit, BannerBoxesOnTheTenPixelGrid) {
    // A font pixel becomes a box of 7 by 7 with a gap of 3, so boxes repeat each 10 pixels. Glyph
    // row 6 starts at y 10 + 6 * 10 = 70, and row 7 ends at 10 + 70 + 6 = 86.
    drawBanner("KESTRANO", 1.13f, 1.13f);
    // "K" has its top-left font pixel set: a box from (10, 10) to (16, 16).
    EXPECT_EQ(pixelAt(10, 10), 15);  // light corner, glyph row 0
    EXPECT_EQ(pixelAt(13, 13), 11);  // face
    EXPECT_EQ(pixelAt(16, 16), 3);   // dark corner
    EXPECT_EQ(pixelAt(17, 13), 0);   // the gap to the next box
    // Nothing lies outside y 10 to 86, and every set pixel of glyph row 6 has the dark-grey face.
    for (int x = 0; x < 640; ++x) {
        // Row 9 lies just above the first boxes and row 87 just below the last; both are read over
        // the whole width.
        EXPECT_EQ(pixelAt(x, 9), 0);
        EXPECT_EQ(pixelAt(x, 87), 0);
    }
    EXPECT_EQ(pixelAt(10, 70), 3);   // "K" row 6 leftmost: light edge cyan
    EXPECT_EQ(pixelAt(13, 73), 8);   // face dark grey
    EXPECT_EQ(pixelAt(16, 76), 1);   // dark edge blue
}

TEST_F(ScreenKit, EmptyTextDrawsNothing) {
    fillScreen(1);
    // Held by value: a reference would compare the surface with itself.
    const IndexedSurface before = screenState().surface;
    drawFontText("", 10, 10, 15, 11, 3);
    drawBanner("", 10, 10);
    EXPECT_TRUE(screenState().surface.pixels == before.pixels);
}

TEST(NumberText, LeadingBlankMinusSignAndNoExponent) {
    struct Case { double value; const char* text; const char* trimmed; };
    // The blank stands where a minus sign would, and trimming takes away only that, so "-1" stays
    // as it is. Float values show the digits of their double: 0.1f is not 0.1 but
    // 0.10000000149011612, and 1e20f is written out in full.
    const Case cases[] = {
        {10, " 10", "10"},  {0, " 0", "0"},  {-1, "-1", "-1"},  {1000, " 1000", "1000"},
        {16777216.0f, " 16777216", "16777216"},  {1e20f, " 100000002004087734272", "100000002004087734272"},
        {0.5, " 0.5", "0.5"},  {-2.5, "-2.5", "-2.5"},  {0.1f, " 0.10000000149011612", "0.10000000149011612"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text);
        EXPECT_EQ(numberTextTrimmed(c.value), c.trimmed);
    }
}

}  // namespace
