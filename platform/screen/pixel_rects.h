// A few rectangles of the surface that together hold every pixel changed since they were last taken.
#pragma once

#include <array>

// A rectangle of whole pixels: its top left corner and its size.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Never more than MAX_PIXEL_RECTS: beyond them, or where joining two costs
// little, a rectangle grows to take the next one in. They may overlap.
constexpr int MAX_PIXEL_RECTS = 8;
struct PixelRects {
    std::array<PixelRect, MAX_PIXEL_RECTS> rects{};
    int count = 0;
};

// Adds the rectangle between two corners, both included, clipped to the surface.
void pixelRectsAdd(PixelRects& set, int x1, int y1, int x2, int y2);

// Adds one pixel; cheap when it lies in a rectangle the set holds already.
void pixelRectsAddPixel(PixelRects& set, int x, int y);

// The whole surface, as one rectangle.
void pixelRectsAddAll(PixelRects& set);

// Whether the set holds the whole surface.
bool pixelRectsHoldAll(const PixelRects& set);
