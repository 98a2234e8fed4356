// Helpers for the game tests: level texts from short rows, and reading tiles and font text off the screen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/level_file.h"
#include "kit/tile_kinds.h"
#include "screen/font8x8.h"
#include "screen/tile_sprites.h"
#include "tests/support/test_support.h"

// A 384-character level text: each row padded to 20 cells with walls, the rows
// padded to 14 with walls, then 104 blanks.
inline std::string levelOf(const std::vector<std::string>& rows) {
    std::string text;
    for (size_t r = 0; r < 14; ++r) {
        std::string row = r < rows.size() ? rows[r] : "";
        row.resize(20, '0');
        text += row;
    }
    return text + std::string(104, ' ');
}

// The 384 bytes of a new level: a wall row, 13 rows walled at both ends, then the blanks.
inline std::string newLevelFile() {
    std::string text(20, '0');
    for (int row = 2; row <= 14; ++row) text += "0" + std::string(18, '3') + "0";
    return text + std::string(104, ' ');
}

// The level files of the pack (levels/), LEVEL1.KSL first.
inline std::vector<std::string> packLevelFiles() {
    const std::string pack = std::string(KESTRANO_SOURCE_DIR) + "/levels/";
    std::vector<std::string> files;
    for (int n = 1; std::filesystem::exists(pack + levelFileName(n)); ++n) files.push_back(pack + levelFileName(n));
    return files;
}

// The colour a tile code's picture has at (dx, dy) of its square.
inline int tilePixel(int code, int dx, int dy) {
    int sprite = TILE_KINDS[code].sprite;
    if (sprite == NO_SPRITE) return 7;
    char c = TILE_SPRITES[sprite * 32 + dy][dx];
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// True when the 32 x 32 pixels from (x, y) show the picture of the code.
inline bool showsTileAt(int x, int y, int code) {
    for (int dy = 0; dy < 32; ++dy) {
        for (int dx = 0; dx < 32; ++dx) {
            if (pixelAt(x + dx, y + dy) != tilePixel(code, dx, dy)) return false;
        }
    }
    return true;
}

// The lowest tile code whose picture the board square (column, row) shows, or -1.
inline int tileOnSquare(int column, int row) {
    for (int code = 0; code < TILE_CODE_COUNT; ++code) {
        if (showsTileAt((column - 1) * 32, (row - 1) * 32, code)) return code;
    }
    return -1;
}

// The character whose glyph the 8 x 8 pixels from (x, y) show (lit = not black), or '?'.
inline char glyphAt(int x, int y) {
    for (int code = 32; code < 127; ++code) {
        bool same = true;
        for (int r = 0; r < 8 && same; ++r) {
            for (int k = 0; k < 8 && same; ++k) {
                bool lit = pixelAt(x + k, y + r) != 0;
                same = lit == (((FONT_8X8[code][r] >> (7 - k)) & 1) != 0);
            }
        }
        if (same) return static_cast<char>(code);
    }
    return '?';
}

// The text of `length` character cells from pixel (x, y) to the right.
inline std::string screenText(int x, int y, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += glyphAt(x + 8 * i, y);
    return text;
}

// The text of `length` cells from text cell (row, column), both whole.
inline std::string fontTextAt(int row, int column, int length) {
    return screenText(8 * column - 8, 8 * row - 8, length);
}

// True when every lit pixel of `length` character cells from pixel (x, y) has
// the colour of its glyph-row band: rows 0-1 c1, rows 2-4 c2, rows 5-7 c3.
inline bool colouredAt(int x, int y, int length, int c1, int c2, int c3) {
    const int band[8] = {c1, c1, c2, c2, c2, c3, c3, c3};
    for (int r = 0; r < 8; ++r) {
        for (int px = x; px < x + 8 * length; ++px) {
            int colour = pixelAt(px, y + r);
            if (colour != 0 && colour != band[r]) return false;
        }
    }
    return true;
}

// The same for the cells from text cell (row, column), both whole.
inline bool textColoursAre(int row, int column, int length, int c1, int c2, int c3) {
    return colouredAt(8 * column - 8, 8 * row - 8, length, c1, c2, c3);
}

// The 24 characters of the message field.
inline std::string messageOnScreen() {
    return fontTextAt(59, 56, 24);
}
