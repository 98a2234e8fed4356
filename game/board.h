// The board: 20 x 14 tile codes in reading order, shared by the game and the editor.
#pragma once

#include <array>
#include <optional>

#include "kit/tile_kinds.h"

constexpr int BOARD_COLUMNS = 20;
constexpr int BOARD_ROWS = 14;
constexpr int BOARD_CELLS = BOARD_COLUMNS * BOARD_ROWS;

// Cells 1 to 280, cell = (row - 1) * 20 + column; index 0 is unused.
struct Board {
    std::array<TileCode, BOARD_CELLS + 1> cells;
};

// A board of walls only, as the program starts with.
Board wallBoard();

inline int cellIndex(int column, int row) {
    return (row - 1) * BOARD_COLUMNS + column;
}

// One square of the board by column (1 to 20), row (1 to 14) and cell index.
struct BoardSquare {
    int column = 1;
    int row = 1;
    int cell = 1;
};

// The square of cell index n (1 to 280).
BoardSquare squareOfCell(int cell);

// The first cell in reading order whose code is `code`.
std::optional<BoardSquare> findTile(const Board& board, TileCode code);
