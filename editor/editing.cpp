// The new level, the selection's steps and labels, the cursor's moves and placing a tile on the board.
#include "editor/editing.h"

#include <array>

#include "game/status_panel.h"
#include "kit/tile_kinds.h"

namespace {

bool offered(int code) {
    const TileKind* kind = tileKind(code);
    // A code is refused both when it has no tile kind and when its kind has no editor name.
    return kind && kind->editorName;
}

// The next code from `selected` in steps of `step` that the editor offers, or `selected` when there is none.
TileCode offeredAfter(TileCode selected, int step) {
    // Codes without an editor name are stepped over, so 8 goes on to 10; the first code with no
    // tile kind ends the search.
    for (int code = selected + step; tileKind(code); code += step) {
        if (offered(code)) return static_cast<TileCode>(code);
    }
    return selected;
}

}  // namespace

std::string selectionLabel(TileCode code) {
    if (!offered(code)) return "";
    std::string label = std::string("<-- ") + tileKind(code)->editorName;
    // Pads with blanks or cuts: "<-- WALL" is 8 characters and gets 13 blanks.
    label.resize(SELECTION_LABEL_LENGTH, ' ');
    return label;
}

void newLevel(Board& board) {
    // Cells count from 1, row by row, so the first BOARD_COLUMNS cells are the top row.
    for (int n = 1; n <= BOARD_CELLS; ++n) board.cells[n] = TILE_WAY;
    for (int n = 1; n <= BOARD_COLUMNS; ++n) board.cells[n] = TILE_WALL;
    for (int r = 1; r <= BOARD_ROWS; ++r) {
        board.cells[cellIndex(1, r)] = TILE_WALL;
        board.cells[cellIndex(BOARD_COLUMNS, r)] = TILE_WALL;
    }
}

TileCode nextSelection(TileCode selected) {
    return offeredAfter(selected, 1);
}

TileCode previousSelection(TileCode selected) {
    return offeredAfter(selected, -1);
}

bool moveCursor(EditorState& state, int dColumn, int dRow) {
    int column = state.cursorColumn + dColumn, row = state.cursorRow + dRow;
    if (column < 1 || column > BOARD_COLUMNS || row < 1 || row > BOARD_ROWS) return false;
    state.cursorColumn = column;
    state.cursorRow = row;
    // Keeps the cell in step with column and row: one row down from cell 22 is 42.
    state.cursorCell += dColumn + BOARD_COLUMNS * dRow;
    return true;
}

void placeTile(const EditorState& state, Board& board) {
    // Runs before the placing below, which would otherwise be wiped as well.
    if (state.selectedTile == TILE_PLAYER) {
        for (int n = 1; n <= BOARD_CELLS; ++n) {
            if (board.cells[n] != TILE_PLAYER) continue;
            board.cells[n] = TILE_WAY;
            BoardSquare square = squareOfCell(n);
            drawSquare(square.column, square.row, TILE_WAY);
        }
    }
    drawSquare(state.cursorColumn, state.cursorRow, state.selectedTile);
    // The editor's key loop rereads this cell into tileUnderCursor before the next key.
    board.cells[state.cursorCell] = state.selectedTile;
}
