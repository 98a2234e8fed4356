// Draws font text and the banner from the 8 x 8 glyph table.
#include "screen/font_text.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/platform.h"
#include "screen/font8x8.h"
#include "screen/graphics.h"

namespace {

// The glyph-row band of each glyph row: 0 for rows 0-1, 1 for 2-4, 2 for 5-7.
constexpr std::array<int, 8> ROW_BAND = {0, 0, 1, 1, 1, 2, 2, 2};

// The banner's box colours for each band.
constexpr std::array<ColourSet, 3> BANNER_BANDS = {{{11, 15, 3}, {3, 11, 9}, {8, 3, 1}}};

bool glyphBit(unsigned char code, int row, int column) {
    return (FONT_8X8[code][row] >> (7 - column)) & 1;
}

// A glyph row blackens nine pixels, then sets the glyph's lit pixels.
constexpr int GLYPH_ROW_PIXELS = 9;

void drawGlyphPixelByPixel(unsigned char code, float x, float y0, const std::array<int, 3>& colours) {
    for (int r = 0; r < 8; ++r) {
        int colour = colours[ROW_BAND[r]];
        int py = pixelCoordinate(y0 + r);
        platformFillRect(pixelCoordinate(x), py, pixelCoordinate(x + 8), py, 0);
        for (int k = 0; k < 8; ++k) {
            if (glyphBit(code, r, k)) platformSetPixel(pixelCoordinate(x + k), py, colour);
        }
    }
}

// A glyph on whole pixels is one block of 9 x 8 colours: the same pixels as
// drawing it pixel by pixel, and the same coordinate errors.
void drawGlyphBlock(unsigned char code, float x, float y0, const std::array<int, 3>& colours) {
    int top = pixelCoordinate(y0), left = pixelCoordinate(x);
    pixelCoordinate(y0 + 7);
    pixelCoordinate(x + 8);
    std::array<std::uint8_t, GLYPH_ROW_PIXELS * 8> block{};
    for (int r = 0; r < 8; ++r) {
        auto colour = static_cast<std::uint8_t>(colours[ROW_BAND[r]] & 15);
        for (int k = 0; k < 8; ++k) {
            if (glyphBit(code, r, k)) block[r * GLYPH_ROW_PIXELS + k] = colour;
        }
    }
    platformBlit(left, top, GLYPH_ROW_PIXELS, 8, block.data());
}

bool isWhole(float value) { return std::nearbyint(value) == value; }

void drawGlyph(unsigned char code, float x, float y0, const std::array<int, 3>& colours) {
    if (isWhole(x) && isWhole(y0)) {
        drawGlyphBlock(code, x, y0, colours);
    } else {
        drawGlyphPixelByPixel(code, x, y0, colours);
    }
}

void drawBannerGlyph(unsigned char code, float x, float y) {
    for (int r = 0; r < 8; ++r) {
        const ColourSet& band = BANNER_BANDS[ROW_BAND[r]];
        for (int k = 0; k < 8; ++k) {
            if (!glyphBit(code, r, k)) continue;
            float left = 10 * x + 10 * k, top = 10 * (y + r);
            drawBevelBox(left, top, left + 6, top + 6, band);
        }
    }
}

}  // namespace

void drawFontText(const std::string& text, float row, float column, float c1, float c2, float c3) {
    float x0 = 8 * column - 8, y0 = 8 * row - 8;
    std::array<int, 3> colours = {colourIndex(c1), colourIndex(c2), colourIndex(c3)};
    for (size_t i = 0; i < text.size(); ++i) {
        drawGlyph(static_cast<unsigned char>(text[i]), x0 + 8.0f * i, y0, colours);
    }
    if (!text.empty()) platformTextShown(text, pixelCoordinate(x0), pixelCoordinate(y0));
}

void drawFontText(const std::string& text, float row, float column, ColourSet colours) {
    drawFontText(text, row, column, static_cast<float>(colours.c1), static_cast<float>(colours.c2),
                 static_cast<float>(colours.c3));
}

void drawBanner(const std::string& text, float row, float column) {
    float c = 8 * column - 8, r = 8 * row - 8;
    for (size_t i = 0; i < text.size(); ++i) {
        drawBannerGlyph(static_cast<unsigned char>(text[i]), c + 8.0f * i, r);
    }
}
