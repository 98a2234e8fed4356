// Turns palette indices and text cells into RGB, and the screen shown into a picture.
#include "platform/pictures/screen_image.h"

#include <array>

#include "platform/characters/vga_font.h"
#include "platform/screen/palette.h"
#include "platform/screen/screen_state.h"

namespace {

// Makes RGB pictures of the screen: each pixel of the graphics surface, or each glyph dot of the
// text cells, goes through putRgb, which looks its colour up in the palette and writes three
// bytes. The picture of the shown screen picks between the two by the mode in the shared screen
// state.
void putRgb(RgbImage& image, int x, int y, int colour) {
    const Rgb& c = PALETTE[colour & 15];
    std::uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

}  // namespace

RgbImage imageOfSurface(const IndexedSurface& surface) {
    RgbImage image{SURFACE_WIDTH, SURFACE_HEIGHT, {}};
    // putRgb writes by index, so the vector needs its full size first: 640 * 480 * 3 = 921600
    // bytes.
    image.rgb.resize(static_cast<size_t>(SURFACE_WIDTH) * SURFACE_HEIGHT * 3);
    for (int y = 0; y < SURFACE_HEIGHT; ++y) {
        for (int x = 0; x < SURFACE_WIDTH; ++x) putRgb(image, x, y, surface.pixels[y * SURFACE_WIDTH + x]);
    }
    return image;
}

RgbImage imageOfTextScreen(const TextScreen& screen) {
    RgbImage image{TEXT_IMAGE_WIDTH, TEXT_IMAGE_HEIGHT, {}};
    image.rgb.resize(static_cast<size_t>(TEXT_IMAGE_WIDTH) * TEXT_IMAGE_HEIGHT * 3);
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        for (int column = 1; column <= TEXT_COLUMNS; ++column) {
            const TextCell& cell = textCellAt(screen, row, column);
            const std::uint8_t* glyph = VGA_FONT_8X16[cell.character];
            for (int r = 0; r < VGA_GLYPH_HEIGHT; ++r) {
                for (int k = 0; k < VGA_GLYPH_WIDTH; ++k) {
                    // Bit 7 is the leftmost dot: a glyph row of 0x80 sets only k = 0.
                    bool set = (glyph[r] >> (7 - k)) & 1;
                    // Rows and columns count from 1: the cell at row 2, column 3 starts at x = 16,
                    // y = 16.
                    int x = (column - 1) * VGA_GLYPH_WIDTH + k, y = (row - 1) * VGA_GLYPH_HEIGHT + r;
                    putRgb(image, x, y, set ? cell.foreground : cell.background);
                }
            }
        }
    }
    return image;
}

RgbImage imageOfShownScreen() {
    const ScreenState& screen = screenState();
    return screen.inGraphics ? imageOfSurface(screen.surface) : imageOfTextScreen(screen.text);
}
