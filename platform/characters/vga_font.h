// The standard VGA 8 x 16 glyphs of code page 437, for showing the text screen.
#pragma once

#include <cstdint>

constexpr int VGA_GLYPH_WIDTH = 8;
constexpr int VGA_GLYPH_HEIGHT = 16;

// Glyph of each character code, top row first, most significant bit leftmost.
extern const std::uint8_t VGA_FONT_8X16[256][VGA_GLYPH_HEIGHT];
