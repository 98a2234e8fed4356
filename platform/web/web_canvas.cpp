// Shows the screen on the canvas: the surface in the palette's colours, or the text screen in its glyphs.
#include "platform/web/web_canvas.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/screen_state.h"

namespace {

constexpr int FRAME_WIDTH = 640;
constexpr int FRAME_HEIGHT = 480;
constexpr std::uint8_t OPAQUE = 0xFF;

// The canvas's pixels as RGBA, row by row.
std::vector<std::uint8_t> frame(static_cast<std::size_t>(FRAME_WIDTH) * FRAME_HEIGHT * 4);

EM_JS(void, drawFrame, (const std::uint8_t* rgba, int width, int height), {
    const canvas = document.getElementById("screen");
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext("2d", { alpha: false }).putImageData(new ImageData(pixels, width, height), 0, 0);
});

void fillBlackRow(std::uint8_t* rgba) {
    for (int x = 0; x < FRAME_WIDTH; ++x) {
        rgba[x * 4] = rgba[x * 4 + 1] = rgba[x * 4 + 2] = 0;
        rgba[x * 4 + 3] = OPAQUE;
    }
}

void copyRow(std::uint8_t* rgba, const std::uint8_t* rgb) {
    for (int x = 0; x < FRAME_WIDTH; ++x) {
        rgba[x * 4] = rgb[x * 3];
        rgba[x * 4 + 1] = rgb[x * 3 + 1];
        rgba[x * 4 + 2] = rgb[x * 3 + 2];
        rgba[x * 4 + 3] = OPAQUE;
    }
}

// The 640 x 480 surface fills the frame; the text screen's 640 x 400 image sits
// in the middle between black bars, as in the window.
void fillFrame(const RgbImage& image) {
    int top = (FRAME_HEIGHT - image.height) / 2;
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        std::uint8_t* row = &frame[static_cast<std::size_t>(y) * FRAME_WIDTH * 4];
        int imageY = y - top;
        if (imageY < 0 || imageY >= image.height) {
            fillBlackRow(row);
        } else {
            copyRow(row, &image.rgb[static_cast<std::size_t>(imageY) * FRAME_WIDTH * 3]);
        }
    }
}

}  // namespace

void webCanvasOpen() {
    resetScreenState();
    webCanvasPresent();
}

void webCanvasPresent() {
    fillFrame(imageOfShownScreen());
    drawFrame(frame.data(), FRAME_WIDTH, FRAME_HEIGHT);
}

// Nothing to do at a switch: the canvas shows the new screen when the program next waits.
void backendScreenSwitching(bool) {}
