// The game's screen: the board's tiles, the status row below it, its values and the message field.
#pragma once

#include <string>

#include "game/board.h"
#include "game/game_state.h"
#include "screen/colours.h"
#include "screen/tiles.h"

// The row of tiles under the board: the game's wall strip, the editor's strip.
constexpr int STATUS_STRIP_Y = BOARD_ROWS * TILE_SIZE;
constexpr float STATUS_ROW = 59;
constexpr float LEVEL_VALUE_COLUMN = 8;
constexpr float LIVES_VALUE_COLUMN = 21;
constexpr float MONEY_VALUE_COLUMN = 33;
constexpr float SWIM_VALUE_COLUMN = 49;
constexpr float MESSAGE_COLUMN = 56;
constexpr int MESSAGE_LENGTH = 24;

// How a counter is written: the plain number text; form A, the number text and
// one blank; form B, the number text without its leading blank and one blank.
enum class ValueForm { PLAIN, A, B };

std::string valueText(float value, ValueForm form);

// Draws the tile of the square at (column, row) of the board.
void drawSquare(int column, int row, int code);

// Draws all 280 cells, row by row.
void drawBoard(const Board& board);

// The status row of the first level: wall background, left and middle box,
// the four labels, and the lives, money and swim values.
void drawStatusPanel(const GameState& game);

// Draws a text in the status row at the given column.
void drawStatusText(const std::string& text, float column, ColourSet colours);

void drawLevelValue(const GameState& game);
void drawLivesValue(const GameState& game);
void drawMoneyValue(const GameState& game);
void drawSwimValue(const GameState& game);

// Draws a 24-character message in the message field.
void showMessage(const std::string& text);

// Draws the message field's box again, which blanks it.
void clearMessageField();
