// The board's start state and the arithmetic of its cells.
#include "game/board.h"

Board wallBoard() {
    Board board;
    board.cells.fill(TILE_WALL);
    return board;
}

BoardSquare squareOfCell(int cell) {
    return BoardSquare{(cell - 1) % BOARD_COLUMNS + 1, (cell - 1) / BOARD_COLUMNS + 1, cell};
}

std::optional<BoardSquare> findTile(const Board& board, TileCode code) {
    // Column and row are kept in step with the cell, as the level decoding does.
    int column = 0, row = 1;
    for (int n = 1; n <= BOARD_CELLS; ++n) {
        if (++column == BOARD_COLUMNS + 1) {
            column = 1;
            ++row;
        }
        if (board.cells[n] == code) return BoardSquare{column, row, n};
    }
    return std::nullopt;
}
