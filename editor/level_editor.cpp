// The level editor: the entry screen with the chooser, loading or a new level, the strip, and the key loop.
#include "editor/level_editor.h"

#include <array>
#include <string>

#include "editor/editing.h"
#include "editor/file_chooser.h"
#include "editor/level_storage.h"
#include "game/directions.h"
#include "game/level_file.h"
#include "game/status_panel.h"
#include "kit/keys.h"
#include "platform/platform.h"
#include "screen/font_text.h"
#include "screen/graphics.h"
#include "screen/tiles.h"

namespace {

constexpr int CHOOSER_ROWS = 25;
constexpr float CHOOSER_BASE_ROW = 25;
constexpr float CHOOSER_COLUMN = 27;
constexpr float STRIP_TEXT_ROW = 59;
constexpr float LABEL_COLUMN = 6;

struct HelpLine {
    const char* text;
    float row;
};

const HelpLine KEY_HELP[] = {
    {"ENTER  = LOAD", 26},
    {"ESC    = NEW", 28},
    {"\x18 UP   = SELECT", 30},
    {"\x19 DOWN = SELECT", 32},
};

void drawEntryScreen() {
    clearBelowBanner();
    platformScreenNamed("Level editor: choose a level file");
    drawBevelBox(206, 198, 305, 409, PANEL_BOX);
    for (const HelpLine& line : KEY_HELP) drawFontText(line.text, line.row, 42, LABEL_COLOURS);
}

std::string chooseLevelFile() {
    return chooseFile(CHOOSER_ROWS, CHOOSER_BASE_ROW, CHOOSER_COLUMN, LEVEL_EXTENSION);
}

// The new level on the board and on the screen: the walls, then the way
// inside them, which paints the same light grey rectangle as one fill would.
void showNewLevel(Board& board) {
    newLevel(board);
    for (int column = 1; column <= BOARD_COLUMNS; ++column) drawSquare(column, 1, TILE_WALL);
    for (int row = 2; row <= BOARD_ROWS; ++row) {
        drawSquare(1, row, TILE_WALL);
        drawSquare(BOARD_COLUMNS, row, TILE_WALL);
    }
    std::array<int, BOARD_COLUMNS - 2> way;
    way.fill(TILE_WAY);
    for (int row = 2; row <= BOARD_ROWS; ++row) {
        drawTileRow(TILE_SIZE, static_cast<float>((row - 1) * TILE_SIZE), way.data(), static_cast<int>(way.size()));
    }
}

// Shows the chosen level, or a new one when there is no choice or the file
// holds no level. Gives the name to offer when saving: the chosen one, or
// empty for a new level.
std::string loadOrStartLevel(Board& board, const std::string& chosenName) {
    if (!chosenName.empty() && loadChosenLevel(board, chosenName)) {
        drawBoard(board);
        return chosenName;
    }
    showNewLevel(board);
    return "";
}

void drawSelection(TileCode selected) {
    drawChoiceTile(0, STATUS_STRIP_Y, selected);
    platformRectOutline(0, STATUS_STRIP_Y, 31, 479, 12);
    drawFontText(selectionLabel(selected), STRIP_TEXT_ROW, LABEL_COLUMN, LABEL_COLOURS);
}

void drawBottomStrip() {
    drawChoiceTile(0, STATUS_STRIP_Y, TILE_WALL);
    for (int column = 2; column <= BOARD_COLUMNS; ++column) {
        drawTile((column - 1) * TILE_SIZE, STATUS_STRIP_Y, TILE_WALL);
    }
    platformRectOutline(0, STATUS_STRIP_Y, 31, 479, 12);
    drawBevelBox(35, 458, 209, 475, PANEL_BOX);
    drawFontText("<-- WALL", STRIP_TEXT_ROW, LABEL_COLUMN, LABEL_COLOURS);
    drawBevelBox(227, 458, 620, 475, PANEL_BOX);
    drawFontText("[F1] = SAVE      [ESC] = EXIT      +- = SELECT", STRIP_TEXT_ROW, 31, LABEL_COLOURS);
}

void drawCursor(const EditorState& state) {
    int x = (state.cursorColumn - 1) * TILE_SIZE, y = (state.cursorRow - 1) * TILE_SIZE;
    platformRectOutline(x, y, x + TILE_SIZE - 1, y + TILE_SIZE - 1, 14);
}

// An arrow key: the cell gets its tile back (without the outline) and the cursor moves, unless at the edge.
bool tryCursorKey(EditorState& state, const std::string& key) {
    Direction direction = directionOfKey(key);
    if (direction == Direction::NONE) return false;
    BoardStep step = directionStep(direction);
    int column = state.cursorColumn, row = state.cursorRow;
    if (moveCursor(state, step.dx, step.dy)) drawSquare(column, row, state.tileUnderCursor);
    return true;
}

void changeSelection(EditorState& state, TileCode selected) {
    if (selected == state.selectedTile) return;
    state.selectedTile = selected;
    drawSelection(selected);
}

enum class EditorEnd { GOES_ON, LEFT, SAVE };

EditorEnd actOnKey(EditorState& state, Board& board, const std::string& key) {
    if (tryCursorKey(state, key)) return EditorEnd::GOES_ON;
    if (key == KEY_ENTER) placeTile(state, board);
    else if (key == "+") changeSelection(state, nextSelection(state.selectedTile));
    else if (key == "-") changeSelection(state, previousSelection(state.selectedTile));
    else if (key == KEY_ESC) return EditorEnd::LEFT;
    else if (key == KEY_F1) return EditorEnd::SAVE;
    return EditorEnd::GOES_ON;
}

EditorEnd editLevel(EditorState& state, Board& board) {
    for (;;) {
        state.tileUnderCursor = board.cells[state.cursorCell];
        drawCursor(state);
        EditorEnd end = actOnKey(state, board, waitForKey());
        if (end != EditorEnd::GOES_ON) return end;
    }
}

}  // namespace

MenuWayIn runLevelEditor(Board& board) {
    drawEntryScreen();
    std::string chosen = chooseLevelFile();
    clearScreen();
    platformScreenNamed("Level editor");
    EditorState state;
    state.levelName = loadOrStartLevel(board, chosen);
    drawBottomStrip();
    if (editLevel(state, board) == EditorEnd::SAVE) saveLevel(board, state.levelName);
    return MenuWayIn::FULL_MENU;
}
