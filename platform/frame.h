// The 640 x 480 frame a window or a page shows, as 32-bit pixels: the surface, or the text screen centred.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/indexed_surface.h"

constexpr int FRAME_WIDTH = SURFACE_WIDTH;
constexpr int FRAME_HEIGHT = SURFACE_HEIGHT;

// How a backend's 32-bit pixel holds a colour: a word 0xAARRGGBB (a window's
// ARGB8888), or the bytes red, green, blue, alpha in memory (a canvas).
enum class PixelOrder { ARGB_WORD, RGBA_BYTES };

// The 16 colours as 32-bit pixels of one order, opaque.
using FramePalette = std::array<std::uint32_t, 16>;
FramePalette framePaletteOf(PixelOrder order);

// A rectangle of whole pixels: its top left corner and its size.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The rectangles of the frame that one update changed, at most a few.
constexpr int MAX_FRAME_CHANGES = 8;
struct FrameChanges {
    std::array<PixelRect, MAX_FRAME_CHANGES> rects{};
    int count = 0;
};

struct Frame {
    FramePalette palette{};
    std::vector<std::uint32_t> pixels;  // FRAME_WIDTH x FRAME_HEIGHT, row by row
    IndexedSurface textIndices;         // the text screen drawn in colour indices, centred
};

// A frame for pixels of the order given; it shows nothing yet.
Frame frameOpen(PixelOrder order);

// Brings the frame up to what the program shows now (platform/screen_state.h)
// and gives the rectangles whose pixels the backend must show anew.
FrameChanges frameUpdate(Frame& frame);

// Converts a width x height block of colour indices, rows `indexPitch` bytes
// apart, to pixels whose rows are `pixelPitch` pixels apart.
void convertIndices(const std::uint8_t* indices, int indexPitch, std::uint32_t* pixels, int pixelPitch, int width,
                    int height, const FramePalette& palette);
