// Shows the screen on the canvas: the surface in the palette's colours, or the text screen in its glyphs.
#include "platform/web/web_canvas.h"

#include <emscripten.h>

#include <cstdint>

#include "platform/screen/frame.h"
#include "platform/screen/screen_state.h"

namespace {

Frame frame;  // the canvas's pixels, as RGBA bytes

// Puts one rectangle of the frame (width x height pixels, row by row) onto the canvas.
EM_JS(void, drawFrameRect, (const std::uint32_t* rgba, int width, int height, int x, int y, int w, int h),
      { Module.kestrano.drawRect(HEAPU8, rgba, width, height, x, y, w, h); });

}  // namespace

void webCanvasOpen() {
    resetScreenState(true);  // the page's reader tells them
    frame = frameOpen(PixelOrder::RGBA_BYTES);
    webCanvasPresent();
}

void webCanvasPresent() {
    PixelRects changes = frameUpdate(frame);
    for (int i = 0; i < changes.count; ++i) {
        const PixelRect& r = changes.rects[i];
        drawFrameRect(frame.pixels.data(), FRAME_WIDTH, FRAME_HEIGHT, r.left, r.top, r.width, r.height);
    }
}
