// Brings a backend's 32-bit frame up to the shown screen: the palette in its pixel order, the text screen centred.
#include "platform/screen/frame.h"

#include <cstring>

#include "platform/screen/palette.h"
#include "platform/screen/screen_state.h"
#include "platform/characters/vga_font.h"

namespace {

// Keeps a 32-bit copy of the screen up to date by converting the rectangles that the shared screen
// state lists as changed. frameOpen fixes the pixel order and marks everything changed;
// frameUpdate then takes the list, empties it and converts from the surface, or in text mode from
// an index picture of the cells. As the list is shared, one frame's update leaves nothing for a
// second frame.
constexpr int TEXT_TOP = (FRAME_HEIGHT - TEXT_IMAGE_HEIGHT) / 2;  // 40 black rows above and below
constexpr std::uint8_t OPAQUE = 0xFF;

std::uint32_t pixelOf(const Rgb& colour, PixelOrder order) {
    if (order == PixelOrder::ARGB_WORD) {
        // Red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
        return std::uint32_t{OPAQUE} << 24 | std::uint32_t{colour.r} << 16 | std::uint32_t{colour.g} << 8 | colour.b;
    }
    const std::uint8_t bytes[4] = {colour.r, colour.g, colour.b, OPAQUE};
    std::uint32_t pixel = 0;
    // Copying the bytes keeps red first in memory whatever the machine's byte order.
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

void drawCell(const TextCell& cell, std::uint8_t* topLeft) {
    const std::uint8_t* glyph = VGA_FONT_8X16[cell.character];
    for (int r = 0; r < VGA_GLYPH_HEIGHT; ++r) {
        std::uint8_t* row = topLeft + r * FRAME_WIDTH;
        for (int k = 0; k < VGA_GLYPH_WIDTH; ++k) {
            row[k] = (glyph[r] >> (7 - k)) & 1 ? cell.foreground : cell.background;
        }
    }
}

// The text screen's 640 x 400 image in colour indices, between black bars.
void drawTextIndices(const TextScreen& text, IndexedSurface& into) {
    surfaceClear(into);
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        for (int column = 1; column <= TEXT_COLUMNS; ++column) {
            int top = TEXT_TOP + (row - 1) * VGA_GLYPH_HEIGHT;
            drawCell(textCellAt(text, row, column), &into.pixels[top * FRAME_WIDTH + (column - 1) * VGA_GLYPH_WIDTH]);
        }
    }
}

}  // namespace

FramePalette framePaletteOf(PixelOrder order) {
    FramePalette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = pixelOf(PALETTE[i], order);
    return palette;
}

Frame frameOpen(PixelOrder order) {
    Frame frame;
    frame.palette = framePaletteOf(order);
    frame.pixels.assign(static_cast<std::size_t>(FRAME_WIDTH) * FRAME_HEIGHT, frame.palette[0]);
    frameInvalidate();
    return frame;
}

PixelRects frameUpdate(Frame& frame) {
    ScreenState& screen = screenState();
    const IndexedSurface* shown = &screen.surface;
    if (!screen.inGraphics && screen.changed.count > 0) {
        drawTextIndices(screen.text, frame.textIndices);
        // The cells were all drawn anew, so the whole frame is converted, even for one changed
        // character.
        pixelRectsAddAll(screen.changed);
    }
    if (!screen.inGraphics) shown = &frame.textIndices;
    // Copied before the reset because the caller gets the rectangles too; with none, nothing is
    // converted and the set returned is empty.
    PixelRects changes = screen.changed;
    screen.changed.count = 0;
    for (int i = 0; i < changes.count; ++i) {
        const PixelRect& r = changes.rects[i];
        // Source and frame are equally wide, so one offset serves both: left 8, top 2 gives 2 *
        // 640 + 8 = 1288.
        std::size_t at = static_cast<std::size_t>(r.top) * FRAME_WIDTH + r.left;
        convertIndices(&shown->pixels[at], FRAME_WIDTH, &frame.pixels[at], FRAME_WIDTH, r.width, r.height,
                       frame.palette);
    }
    return changes;
}

void frameInvalidate() {
    pixelRectsAddAll(screenState().changed);
}
