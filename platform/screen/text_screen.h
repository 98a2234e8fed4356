// The 80 x 25 text screen that both backends keep: cells of code page 437 characters with colours.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/characters/vga_font.h"

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 25;

// The text screen drawn in VGA glyphs, as the player sees it: 640 x 400 pixels.
constexpr int TEXT_IMAGE_WIDTH = TEXT_COLUMNS * VGA_GLYPH_WIDTH;
constexpr int TEXT_IMAGE_HEIGHT = TEXT_ROWS * VGA_GLYPH_HEIGHT;

struct TextCell {
    std::uint8_t character = 0;
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
};

struct TextScreen {
    std::array<TextCell, TEXT_COLUMNS * TEXT_ROWS> cells{};
    int cursorRow = 1;     // 1 to 25
    int cursorColumn = 1;  // 1 to 80
    int foreground = 15;
    int background = 0;
};

// Blank cells, white on black, cursor home.
void textClear(TextScreen& screen);
void textLocate(TextScreen& screen, int row, int column);
void textColour(TextScreen& screen, int foreground, int background);
// Prints at the cursor and moves it; wraps to the next row, scrolls up at the bottom.
void textPrint(TextScreen& screen, const std::string& cp437);
const TextCell& textCellAt(const TextScreen& screen, int row, int column);

// The 25 rows as UTF-8 lines of 80 characters (code 0 as a blank), then 25 lines
// of 160 hexadecimal digits (foreground and background of each cell), then "----".
std::string textLogBlock(const TextScreen& screen);
