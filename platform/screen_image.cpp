// Turns palette indices and text cells into RGB.
#include "platform/screen_image.h"

#include <array>

#include "platform/palette.h"
#include "platform/vga_font.h"

namespace {

// Both image functions size the RGB buffer first and then write every pixel through putRgb, which
// does no bounds check. It masks the colour to the 16 palette entries and stores three bytes, row
// by row: in an image 640 wide, pixel (2, 1) starts at byte (640 + 2) * 3 = 1926.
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
            for (int r = 0; r < 16; ++r) {
                for (int k = 0; k < 8; ++k) {
                    // Bit 7 is the leftmost pixel, so a glyph row of 0x80 sets only k = 0.
                    bool set = (glyph[r] >> (7 - k)) & 1;
                    // Cells count from 1 and pixels from 0: row 2, column 2 starts at pixel (8,
                    // 16).
                    putRgb(image, (column - 1) * 8 + k, (row - 1) * 16 + r, set ? cell.foreground : cell.background);
                }
            }
        }
    }
    return image;
}
