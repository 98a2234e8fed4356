// Converts palette indices, or the text screen's glyph image, into the window's ARGB frame.
#include "platform/sdl/sdl_frame.h"

#include <array>
#include <cstring>

#include "platform/screen_state.h"

namespace {

// Fills the caller's pixel buffer from the shared screen state. In graphics the indexed surface is
// converted straight into it; otherwise the text screen becomes an RGB image first, copied row by
// row between black bars.
constexpr int TEXT_TOP = (FRAME_HEIGHT - TEXT_IMAGE_HEIGHT) / 2;  // 40 black rows above and below
constexpr std::uint32_t OPAQUE = 0xFF000000u;

std::uint32_t argbOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return OPAQUE | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

// The pitch counts bytes and may exceed FRAME_WIDTH * 4, so the step is taken on a byte pointer.
std::uint32_t* frameRow(std::uint32_t* pixels, int pitchBytes, int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) + y * pitchBytes);
}

void fillBlackRow(std::uint32_t* row) {
    for (int x = 0; x < FRAME_WIDTH; ++x) row[x] = OPAQUE;
}

void fillTextFrame(std::uint32_t* pixels, int pitchBytes, const TextScreen& text) {
    RgbImage image = imageOfTextScreen(text);
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        std::uint32_t* row = frameRow(pixels, pitchBytes, y);
        int imageY = y - TEXT_TOP;
        // Frame rows 40 to 439 map to image rows 0 to 399; row 440 gives 400 and is black.
        if (imageY < 0 || imageY >= TEXT_IMAGE_HEIGHT) {
            fillBlackRow(row);
            continue;
        }
        // Rows are packed at three bytes a pixel. The loop below reads FRAME_WIDTH pixels, so
        // TEXT_IMAGE_WIDTH must not be smaller.
        const std::uint8_t* rgb = &image.rgb[static_cast<size_t>(imageY) * TEXT_IMAGE_WIDTH * 3];
        for (int x = 0; x < FRAME_WIDTH; ++x) row[x] = argbOf(rgb[x * 3], rgb[x * 3 + 1], rgb[x * 3 + 2]);
    }
}

}  // namespace

void fillFrame(std::uint32_t* pixels, int pitchBytes) {
    const ScreenState& screen = screenState();
    if (screen.inGraphics) {
        surfaceToArgb(screen.surface, pixels, pitchBytes);
    } else {
        fillTextFrame(pixels, pitchBytes, screen.text);
    }
}
