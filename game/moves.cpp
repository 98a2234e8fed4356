// Carries out the arrow keys of the game: move rules, the tile effect table, the underground way, the limits.
#include "game/moves.h"

#include <array>
#include <string>

#include "game/status_panel.h"
#include "kit/keys.h"

const std::string MESSAGE_MOVE_BACK = " I CAN'T MOVE BACKWART! ";
const std::string MESSAGE_LEVEL_CLEAR = " THIS LEVEL IS CLEAR!   ";
const std::string MESSAGE_UNDERGROUND = " CRAZY WAY TO MOVE!     ";

namespace {

struct DirectionStep {
    int columnStep;
    int rowStep;
    Direction opposite;
};

// Indexed by Direction.
constexpr std::array<DirectionStep, 5> DIRECTION_STEPS = {{
    {0, 0, DIR_NONE},
    {0, -1, DIR_DOWN},
    {0, 1, DIR_UP},
    {-1, 0, DIR_RIGHT},
    {1, 0, DIR_LEFT},
}};

// What entering a tile does: a counter changed and drawn, the cell turned into
// way, a message. Water takes its charge only while swimPaid is 0.
struct TileEffect {
    float GameState::*counter;  // nullptr: no counter changes
    float change;
    ValueForm form;
    float valueColumn;
    bool becomesWay;
    const char* message;  // nullptr: no message
};

// Form B stands one column further right, so that the first digit keeps its place.
constexpr float MONEY = MONEY_VALUE_COLUMN, LIVES = LIVES_VALUE_COLUMN, SWIM = SWIM_VALUE_COLUMN;

constexpr TileEffect NO_EFFECT = {nullptr, 0, FORM_PLAIN, 0, false, nullptr};

// Indexed by tile code. The exit and the underground way are handled on their own.
constexpr std::array<TileEffect, TILE_CODE_COUNT> TILE_EFFECTS = {{
    NO_EFFECT,                                                                           // wall
    {&GameState::money, 10, FORM_PLAIN, MONEY, true, " OH, A LITTE BIT MONEY! "},        // money 10
    NO_EFFECT,                                                                           // player
    NO_EFFECT,                                                                           // way
    {&GameState::lives, -1, FORM_B, LIVES + 1, true, " DAMN, I LOST ONE LIFE! "},        // life -
    {&GameState::lives, 1, FORM_A, LIVES, true, " YEAH, ONE MORE LIFE!   "},             // life +
    {&GameState::swim, 1, FORM_A, SWIM, true, " NOW I AM READY TO SWIM!"},               // swim +
    {&GameState::swim, -1, FORM_B, SWIM + 1, false, " I LIKE SWIMMING!       "},         // water
    NO_EFFECT,                                                                           // exit
    NO_EFFECT,                                                                           // player swimming
    {&GameState::money, 100, FORM_PLAIN, MONEY, true, " SOME NICE MONEY!       "},       // money 100
    {&GameState::lives, 1, FORM_A, LIVES, true, " YEAH, ONE MORE LIFE!   "},             // mystery +
    {&GameState::lives, -1, FORM_B, LIVES + 1, true, " DAMN, I LOST ONE LIFE! "},        // mystery -
    NO_EFFECT,                                                                           // underground
    {&GameState::money, 1000, FORM_PLAIN, MONEY, true, " I WANT MORE OF THIS!   "},      // money 1000
}};

// Every message covers the whole field.
constexpr bool messagesFillTheField() {
    for (const TileEffect& effect : TILE_EFFECTS) {
        if (effect.message && std::char_traits<char>::length(effect.message) != MESSAGE_LENGTH) return false;
    }
    return true;
}
static_assert(messagesFillTheField());

// A counter limit: broken when the value is below (or above) the bound; the
// value is then drawn at the column in the warning colours.
struct CounterLimit {
    float GameState::*counter;
    bool below;
    float bound;
    float column;
};

constexpr std::array<CounterLimit, 4> COUNTER_LIMITS = {{
    {&GameState::lives, true, 1, LIVES},
    {&GameState::lives, false, 999, LIVES},
    {&GameState::swim, true, 0, SWIM + 1},
    {&GameState::swim, false, 999, SWIM},
}};

bool targetOnBoard(const GameState& game, Direction d) {
    BoardSquare player = playerSquare(game);
    int column = player.column + DIRECTION_STEPS[d].columnStep;
    int row = player.row + DIRECTION_STEPS[d].rowStep;
    return column >= 1 && column <= BOARD_COLUMNS && row >= 1 && row <= BOARD_ROWS;
}

int targetCell(const GameState& game, Direction d) {
    BoardSquare player = playerSquare(game);
    return cellIndex(player.column + DIRECTION_STEPS[d].columnStep, player.row + DIRECTION_STEPS[d].rowStep);
}

bool moveAllowed(const Board& board, const GameState& game, Direction d) {
    return game.playerPlaced && targetOnBoard(game, d) && board.cells[targetCell(game, d)] != TILE_WALL &&
           game.lastMove != oppositeDirection(d);
}

void drawPlayerSquare(const GameState& game, int code) {
    BoardSquare player = playerSquare(game);
    drawSquare(player.column, player.row, code);
}

void placePlayerAt(GameState& game, const BoardSquare& square) {
    game.playerCell = square.cell;
}

MoveResult makeMove(Board& board, GameState& game, Direction d) {
    game.lastMove = d;
    drawPlayerSquare(game, game.tileBehind);
    placePlayerAt(game, squareOfCell(targetCell(game, d)));
    if (board.cells[game.playerCell] == TILE_EXIT) {
        game.level += 1;
        showMessage(MESSAGE_LEVEL_CLEAR);
        return MOVE_LEVEL_CLEARED;
    }
    applyTileEffect(board, game);
    return MOVE_STAYS_IN_LEVEL;
}

// Water costs its charge only on the first square of a stretch.
bool effectApplies(GameState& game, TileCode t) {
    if (t != TILE_WATER) return true;
    if (game.swimPaid) return false;
    game.swimPaid = 1;
    return true;
}

void applyEffectRow(Board& board, GameState& game, TileCode t) {
    if (t < 0 || t >= TILE_CODE_COUNT || !effectApplies(game, t)) return;
    const TileEffect& effect = TILE_EFFECTS[t];
    if (effect.counter) {
        game.*effect.counter += effect.change;
        drawStatusText(valueText(game.*effect.counter, effect.form), effect.valueColumn, VALUE_COLOURS);
    }
    if (effect.becomesWay) board.cells[game.playerCell] = TILE_WAY;
    if (effect.message) showMessage(effect.message);
}

bool limitBroken(const GameState& game, const CounterLimit& limit) {
    float value = game.*limit.counter;
    return limit.below ? value < limit.bound : value > limit.bound;
}

}  // namespace

Direction directionOfKey(const std::string& key) {
    if (key == KEY_UP) return DIR_UP;
    if (key == KEY_DOWN) return DIR_DOWN;
    if (key == KEY_LEFT) return DIR_LEFT;
    if (key == KEY_RIGHT) return DIR_RIGHT;
    return DIR_NONE;
}

Direction oppositeDirection(Direction d) {
    return DIRECTION_STEPS[d].opposite;
}

MoveResult tryMove(Board& board, GameState& game, Direction d) {
    clearMessageField();
    if (moveAllowed(board, game, d) && makeMove(board, game, d) == MOVE_LEVEL_CLEARED) return MOVE_LEVEL_CLEARED;
    if (game.lastMove == oppositeDirection(d)) showMessage(MESSAGE_MOVE_BACK);
    return MOVE_STAYS_IN_LEVEL;
}

void applyTileEffect(Board& board, GameState& game) {
    TileCode t = board.cells[game.playerCell];
    game.tileBehind = t == TILE_WATER ? TILE_WATER : TILE_WAY;
    if (t == TILE_WATER) {
        drawPlayerSquare(game, TILE_PLAYER_SWIMMING);
    } else {
        drawPlayerSquare(game, TILE_PLAYER);
        game.swimPaid = 0;
    }
    if (t == TILE_UNDERGROUND) {
        passUnderground(board, game);
    } else {
        applyEffectRow(board, game, t);
    }
}

void passUnderground(Board& board, GameState& game) {
    board.cells[game.playerCell] = TILE_WAY;
    game.lastMove = DIR_NONE;
    drawPlayerSquare(game, TILE_WAY);
    if (std::optional<BoardSquare> out = findTile(board, TILE_UNDERGROUND)) placePlayerAt(game, *out);
    showMessage(MESSAGE_UNDERGROUND);
    drawPlayerSquare(game, TILE_PLAYER);
    board.cells[game.playerCell] = TILE_WAY;
}

LimitResult checkCounterLimits(const GameState& game) {
    for (const CounterLimit& limit : COUNTER_LIMITS) {
        if (!limitBroken(game, limit)) continue;
        drawStatusText(valueText(game.*limit.counter, FORM_A), limit.column, WARNING_COLOURS);
        return LIMITS_LOST;
    }
    return LIMITS_GO_ON;
}
