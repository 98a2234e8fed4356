// The 640 x 480 frame a window or a page shows, as 32-bit pixels: the surface, or the text screen centred.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen/index_convert.h"
#include "platform/screen/indexed_surface.h"
#include "platform/screen/pixel_rects.h"

constexpr int FRAME_WIDTH = SURFACE_WIDTH;
constexpr int FRAME_HEIGHT = SURFACE_HEIGHT;

// How a backend's 32-bit pixel holds a colour: a word 0xAARRGGBB (a window's
// ARGB8888), or the bytes red, green, blue, alpha in memory (a canvas).
enum class PixelOrder { ARGB_WORD, RGBA_BYTES };

// The 16 colours as 32-bit pixels of one order, opaque.
FramePalette framePaletteOf(PixelOrder order);

struct Frame {
    FramePalette palette{};
    std::vector<std::uint32_t> pixels;  // FRAME_WIDTH x FRAME_HEIGHT, row by row
    IndexedSurface textIndices;         // the text screen drawn in colour indices, centred
};

// A backend's one frame, for pixels of the order given; its first update is whole.
Frame frameOpen(PixelOrder order);

// Brings the frame up to what the program shows now (platform/screen/screen_state.h):
// converts only the rectangles that changed since the last update, and gives
// them, for the backend to show anew.
PixelRects frameUpdate(Frame& frame);

// The next update converts and gives the whole frame, as when the backend has
// lost what it showed.
void frameInvalidate();
