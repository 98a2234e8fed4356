// The new level, the selection's steps and labels, the cursor's moves and placing a tile on the board.
#include "editor/editing.h"

#include <array>

#include "game/status_panel.h"

namespace {

// Labels by tile code; code 9, the swimming player, is never offered.
const std::array<const char*, 15> SELECTION_LABELS = {{
    "<-- WALL             ",
    "<-- + 10 MONEY       ",
    "<-- PLAYER STARTPOINT",
    "<-- WAY              ",
    "<-- - 1 LIVE         ",
    "<-- + 1 LIVE         ",
    "<-- + 1 SWIM         ",
    "<-- WATER (-1 SWIM)  ",
    "<-- EXIT (NEXT LEVEL)",
    "",
    "<-- + 100 MONEY      ",
    "<-- + 1 LIVE         ",
    "<-- - 1 LIVE         ",
    "<-- UNDERGROUND WAY  ",
    "<-- + 1000 MONEY     ",
}};

constexpr TileCode LAST_SELECTION = TILE_MONEY_1000;

}  // namespace

const char* selectionLabel(TileCode code) {
    return code >= 0 && code <= LAST_SELECTION ? SELECTION_LABELS[code] : "";
}

void newLevel(Board& board) {
    for (int n = 1; n <= BOARD_CELLS; ++n) board.cells[n] = TILE_WAY;
    for (int n = 1; n <= BOARD_COLUMNS; ++n) board.cells[n] = TILE_WALL;
    for (int r = 1; r <= BOARD_ROWS; ++r) {
        board.cells[BOARD_COLUMNS * r - 19] = TILE_WALL;
        board.cells[BOARD_COLUMNS * r] = TILE_WALL;
    }
}

TileCode nextSelection(TileCode selected) {
    if (selected == LAST_SELECTION) return selected;
    TileCode next = static_cast<TileCode>(selected + 1);
    return next == TILE_PLAYER_SWIMMING ? TILE_MONEY_100 : next;
}

TileCode previousSelection(TileCode selected) {
    if (selected == TILE_WALL) return selected;
    TileCode previous = static_cast<TileCode>(selected - 1);
    return previous == TILE_PLAYER_SWIMMING ? TILE_EXIT : previous;
}

bool moveCursor(EditorState& state, int dColumn, int dRow) {
    int column = state.cursorColumn + dColumn, row = state.cursorRow + dRow;
    if (column < 1 || column > BOARD_COLUMNS || row < 1 || row > BOARD_ROWS) return false;
    state.cursorColumn = column;
    state.cursorRow = row;
    state.cursorCell += dColumn + BOARD_COLUMNS * dRow;
    return true;
}

void placeTile(const EditorState& state, Board& board) {
    if (state.selectedTile == TILE_PLAYER) {
        for (int n = 1; n <= BOARD_CELLS; ++n) {
            if (board.cells[n] != TILE_PLAYER) continue;
            board.cells[n] = TILE_WAY;
            BoardSquare square = squareOfCell(n);
            drawSquare(square.column, square.row, TILE_WAY);
        }
    }
    drawSquare(state.cursorColumn, state.cursorRow, state.selectedTile);
    board.cells[state.cursorCell] = state.selectedTile;
}
