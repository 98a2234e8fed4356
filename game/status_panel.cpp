// Draws the board and the status row: wall strip, boxes, labels, values and the message field.
#include "game/status_panel.h"

#include <array>

#include "screen/font_text.h"
#include "screen/graphics.h"
#include "screen/tiles.h"
#include "kit/number_text.h"

namespace {

struct BoxPlace {
    float x1, y1, x2, y2;
};

// All three boxes span y 458 to 475; the gaps between them, such as 91 to 107, keep showing wall.
constexpr BoxPlace LEFT_BOX = {3, 458, 91, 475};
constexpr BoxPlace MIDDLE_BOX = {107, 458, 420, 475};
constexpr BoxPlace MESSAGE_BOX = {435, 458, 636, 475};

struct Label {
    const char* text;
    float column;
};

// Each label ends right before its value's column: "LEVEL:" fills columns 2 to 7 and its value
// starts at 8, so the two must move together.
constexpr std::array<Label, 4> LABELS = {{{"LEVEL:", 2}, {"LIFES:", 15}, {"MONEY:", 27}, {"SWIM:", 44}}};

void drawStatusBox(const BoxPlace& box) {
    drawBevelBox(box.x1, box.y1, box.x2, box.y2, PANEL_BOX);
}

void drawWallStrip() {
    std::array<int, BOARD_COLUMNS> walls;
    walls.fill(TILE_WALL);
    drawTileRow(0, STATUS_STRIP_Y, walls.data(), BOARD_COLUMNS);
}

}  // namespace

std::string valueText(float value, ValueForm form) {
    switch (form) {
        // The closing blank covers a digit that drops away: after 10, the text for 9 has its blank
        // where the 0 stood.
        case ValueForm::A: return numberText(value) + " ";
        case ValueForm::B: return numberTextTrimmed(value) + " ";
        default: return numberText(value);
    }
}

// Columns and rows count from 1, so square (1, 1) is drawn at pixel (0, 0).
void drawSquare(int column, int row, int code) {
    drawTile(static_cast<float>((column - 1) * TILE_SIZE), static_cast<float>((row - 1) * TILE_SIZE), code);
}

void drawBoard(const Board& board) {
    // Each board row is drawn as a single strip, so a board too wide for one must not compile.
    static_assert(BOARD_COLUMNS <= MAX_STRIP_TILES);
    for (int row = 1; row <= BOARD_ROWS; ++row) {
        std::array<int, BOARD_COLUMNS> codes;
        for (int column = 1; column <= BOARD_COLUMNS; ++column) codes[column - 1] = board.cells[cellIndex(column, row)];
        drawTileRow(0, static_cast<float>((row - 1) * TILE_SIZE), codes.data(), BOARD_COLUMNS);
    }
}

// The walls go first because boxes and texts lie on them. The level's value and the message box
// are left to drawLevelValue and clearMessageField.
void drawStatusPanel(const GameState& game) {
    drawWallStrip();
    drawStatusBox(LEFT_BOX);
    drawStatusBox(MIDDLE_BOX);
    for (const Label& label : LABELS) drawStatusText(label.text, label.column, LABEL_COLOURS);
    drawLivesValue(game);
    drawMoneyValue(game);
    drawSwimValue(game);
}

void drawStatusText(const std::string& text, float column, ColourSet colours) {
    drawFontText(text, STATUS_ROW, column, colours);
}

void drawLevelValue(const GameState& game) {
    drawStatusText(valueText(game.level, ValueForm::PLAIN), LEVEL_VALUE_COLUMN, VALUE_COLOURS);
}

void drawLivesValue(const GameState& game) {
    drawStatusText(valueText(game.lives, ValueForm::A), LIVES_VALUE_COLUMN, VALUE_COLOURS);
}

void drawMoneyValue(const GameState& game) {
    drawStatusText(valueText(game.money, ValueForm::PLAIN), MONEY_VALUE_COLUMN, VALUE_COLOURS);
}

void drawSwimValue(const GameState& game) {
    drawStatusText(valueText(game.swim, ValueForm::A), SWIM_VALUE_COLUMN, VALUE_COLOURS);
}

// The box is not redrawn first, so only a full-length text replaces every character of the last
// one.
void showMessage(const std::string& text) {
    drawStatusText(text, MESSAGE_COLUMN, VALUE_COLOURS);
}

void clearMessageField() {
    drawStatusBox(MESSAGE_BOX);
}
