// Printing on the text screen and writing it out as a text log block.
#include "platform/screen/text_screen.h"

#include <algorithm>

#include "platform/characters/code_page_437.h"

namespace {

// Keeps a grid of cells with a cursor and current colours that textPrint stamps into each cell it
// writes. Rows and columns count from 1, and textLocate clamps them so that printing stays inside
// the grid. textLogBlock only reads the cells, characters first and colours after.
const char HEX_DIGITS[] = "0123456789ABCDEF";

// No range check: row 25, column 80 is index 24 * 80 + 79 = 1999, the last cell.
TextCell& cellAt(TextScreen& screen, int row, int column) {
    return screen.cells[(row - 1) * TEXT_COLUMNS + (column - 1)];
}

void scrollUp(TextScreen& screen) {
    std::copy(screen.cells.begin() + TEXT_COLUMNS, screen.cells.end(), screen.cells.begin());
    std::fill(screen.cells.end() - TEXT_COLUMNS, screen.cells.end(), TextCell{0, 15, 0});
}

}  // namespace

void textClear(TextScreen& screen) {
    screen = TextScreen{};
    // A default cell has foreground 7, so the cells are filled again to match the screen's own 15
    // on 0.
    std::fill(screen.cells.begin(), screen.cells.end(), TextCell{0, 15, 0});
}

void textLocate(TextScreen& screen, int row, int column) {
    screen.cursorRow = std::clamp(row, 1, TEXT_ROWS);
    screen.cursorColumn = std::clamp(column, 1, TEXT_COLUMNS);
}

void textColour(TextScreen& screen, int foreground, int background) {
    screen.foreground = foreground & 15;
    screen.background = background & 15;
}

void textPrint(TextScreen& screen, const std::string& cp437) {
    for (unsigned char character : cp437) {
        // The wrap waits for the next character: after column 80 the cursor rests at 81, so
        // filling the last cell of row 25 does not scroll yet. Control codes get no special
        // treatment; each takes a cell.
        if (screen.cursorColumn > TEXT_COLUMNS) {
            screen.cursorColumn = 1;
            if (++screen.cursorRow > TEXT_ROWS) {
                scrollUp(screen);
                screen.cursorRow = TEXT_ROWS;
            }
        }
        TextCell& cell = cellAt(screen, screen.cursorRow, screen.cursorColumn);
        cell.character = character;
        cell.foreground = static_cast<std::uint8_t>(screen.foreground);
        cell.background = static_cast<std::uint8_t>(screen.background);
        ++screen.cursorColumn;
    }
}

const TextCell& textCellAt(const TextScreen& screen, int row, int column) {
    return screen.cells[(row - 1) * TEXT_COLUMNS + (column - 1)];
}

std::string textLogBlock(const TextScreen& screen) {
    std::string out;
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        for (int column = 1; column <= TEXT_COLUMNS; ++column) {
            out += cp437ToUtf8(textCellAt(screen, row, column).character);
        }
        out += '\n';
    }
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        for (int column = 1; column <= TEXT_COLUMNS; ++column) {
            const TextCell& cell = textCellAt(screen, row, column);
            // The mask keeps the index within the 16 digits; white on black gives F0.
            out += HEX_DIGITS[cell.foreground & 15];
            out += HEX_DIGITS[cell.background & 15];
        }
        out += '\n';
    }
    out += "----\n";
    return out;
}
