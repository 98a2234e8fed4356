// The standard IBM PC 8 x 8 glyphs of code page 437.
#pragma once

#include <cstdint>

// Glyph of each character code, top row first, most significant bit leftmost.
extern const std::uint8_t FONT_8X8[256][8];
