// The editor's rules on the board: the new level, the cursor, the selection and placing a tile.
#pragma once

#include <string>

#include "game/board.h"

// The editor's state, set up anew at every entry.
struct EditorState {
    int cursorColumn = 2;
    int cursorRow = 2;
    int cursorCell = 22;
    TileCode tileUnderCursor = TILE_WALL;
    TileCode selectedTile = TILE_WALL;
    std::string levelName;  // the chosen file's name, later the save name
};

// Each selection's label, 21 characters so that each covers the one before.
constexpr int SELECTION_LABEL_LENGTH = 21;

// The label of a selectable tile code, "<-- WALL             " and so on; "" for
// a code the editor does not offer.
std::string selectionLabel(TileCode code);

// A new level on the board: walls along the top and both sides, way inside
// and along the bottom edge; no start square.
void newLevel(Board& board);

// The selection after "+": the next code the editor offers (0 to 8, then 10 to
// 14), staying at the last.
TileCode nextSelection(TileCode selected);

// The selection after "-": the code offered before (14 to 10, then 8 to 0),
// staying at the first.
TileCode previousSelection(TileCode selected);

// Moves the cursor one square by (dColumn, dRow) unless that leaves the
// board; true when it moved. The cursor never wraps.
bool moveCursor(EditorState& state, int dColumn, int dRow);

// Puts the selection into the cursor's cell and draws it; placing a start
// square first turns every other start square into way, drawn as such.
void placeTile(const EditorState& state, Board& board);
