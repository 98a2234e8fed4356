// Carries out the arrow keys of the game: the move rules, then what they changed drawn on the screen.
#include "game/moves.h"

#include <array>
#include <string>

#include "game/move_rules.h"
#include "game/status_panel.h"
#include "kit/keys.h"

const std::string MESSAGE_MOVE_BACK = " I CAN'T MOVE BACKWART! ";
const std::string MESSAGE_LEVEL_CLEAR = " THIS LEVEL IS CLEAR!   ";
const std::string MESSAGE_UNDERGROUND = " CRAZY WAY TO MOVE!     ";

namespace {

// What the screen shows when a tile takes its effect: the changed counter's
// value and a message.
struct TileEffectShown {
    float GameState::*counter;  // nullptr: no value is drawn
    ValueForm form;
    float valueColumn;
    const char* message;  // nullptr: no message
};

// Form B stands one column further right, so that the first digit keeps its place.
constexpr float MONEY = MONEY_VALUE_COLUMN, LIVES = LIVES_VALUE_COLUMN, SWIM = SWIM_VALUE_COLUMN;

constexpr TileEffectShown NOTHING_SHOWN = {nullptr, FORM_PLAIN, 0, nullptr};

// Indexed by tile code. The exit and the underground way are shown on their own.
constexpr std::array<TileEffectShown, TILE_CODE_COUNT> TILE_EFFECTS_SHOWN = {{
    NOTHING_SHOWN,                                                               // wall
    {&GameState::money, FORM_PLAIN, MONEY, " OH, A LITTE BIT MONEY! "},          // money 10
    NOTHING_SHOWN,                                                               // player
    NOTHING_SHOWN,                                                               // way
    {&GameState::lives, FORM_B, LIVES + 1, " DAMN, I LOST ONE LIFE! "},          // life -
    {&GameState::lives, FORM_A, LIVES, " YEAH, ONE MORE LIFE!   "},               // life +
    {&GameState::swim, FORM_A, SWIM, " NOW I AM READY TO SWIM!"},                 // swim +
    {&GameState::swim, FORM_B, SWIM + 1, " I LIKE SWIMMING!       "},             // water
    NOTHING_SHOWN,                                                               // exit
    NOTHING_SHOWN,                                                               // player swimming
    {&GameState::money, FORM_PLAIN, MONEY, " SOME NICE MONEY!       "},          // money 100
    {&GameState::lives, FORM_A, LIVES, " YEAH, ONE MORE LIFE!   "},               // mystery +
    {&GameState::lives, FORM_B, LIVES + 1, " DAMN, I LOST ONE LIFE! "},          // mystery -
    NOTHING_SHOWN,                                                               // underground
    {&GameState::money, FORM_PLAIN, MONEY, " I WANT MORE OF THIS!   "},          // money 1000
}};

// Every message covers the whole field.
constexpr bool messagesFillTheField() {
    for (const TileEffectShown& shown : TILE_EFFECTS_SHOWN) {
        if (shown.message && std::char_traits<char>::length(shown.message) != MESSAGE_LENGTH) return false;
    }
    return true;
}
static_assert(messagesFillTheField());

// The value a broken limit draws once more in the warning colours, indexed by CounterLimitBroken.
struct LimitShown {
    float GameState::*counter;
    float column;
};

constexpr std::array<LimitShown, 5> LIMITS_SHOWN = {{
    {nullptr, 0},
    {&GameState::lives, LIVES},
    {&GameState::lives, LIVES},
    {&GameState::swim, SWIM + 1},
    {&GameState::swim, SWIM},
}};

void drawCell(int cell, TileCode code) {
    BoardSquare square = squareOfCell(cell);
    drawSquare(square.column, square.row, code);
}

void showTileEffect(const GameState& game, TileCode t) {
    if (t < 0 || t >= TILE_CODE_COUNT) return;
    const TileEffectShown& shown = TILE_EFFECTS_SHOWN[t];
    if (shown.counter) drawStatusText(valueText(game.*shown.counter, shown.form), shown.valueColumn, VALUE_COLOURS);
    if (shown.message) showMessage(shown.message);
}

// The player's picture on the entered square, then what its tile did.
void showSquareEntered(const GameState& game, const MoveOutcome& outcome) {
    drawCell(outcome.enteredCell, outcome.entered == TILE_WATER ? TILE_PLAYER_SWIMMING : TILE_PLAYER);
    if (outcome.entered == TILE_UNDERGROUND) {
        drawCell(outcome.enteredCell, TILE_WAY);
        showMessage(MESSAGE_UNDERGROUND);
        drawCell(outcome.outCell, TILE_PLAYER);
    } else if (outcome.effectTaken) {
        showTileEffect(game, outcome.entered);
    }
}

void showMove(const GameState& game, const MoveOutcome& outcome) {
    if (outcome.kind == MOVE_REFUSED) {
        if (outcome.refusedBack) showMessage(MESSAGE_MOVE_BACK);
        return;
    }
    drawCell(outcome.fromCell, outcome.tileLeft);
    if (outcome.kind == MOVE_EXITED) {
        showMessage(MESSAGE_LEVEL_CLEAR);
        return;
    }
    showSquareEntered(game, outcome);
}

}  // namespace

Direction directionOfKey(const std::string& key) {
    if (key == KEY_UP) return DIR_UP;
    if (key == KEY_DOWN) return DIR_DOWN;
    if (key == KEY_LEFT) return DIR_LEFT;
    if (key == KEY_RIGHT) return DIR_RIGHT;
    return DIR_NONE;
}

MoveResult tryMove(Board& board, GameState& game, Direction d) {
    clearMessageField();
    MoveOutcome outcome = movePlayer(board, game, d);
    showMove(game, outcome);
    return outcome.kind == MOVE_EXITED ? MOVE_LEVEL_CLEARED : MOVE_STAYS_IN_LEVEL;
}

LimitResult checkCounterLimits(const GameState& game) {
    CounterLimitBroken broken = brokenCounterLimit(game);
    if (broken == LIMIT_NONE) return LIMITS_GO_ON;
    const LimitShown& shown = LIMITS_SHOWN[broken];
    drawStatusText(valueText(game.*shown.counter, FORM_A), shown.column, WARNING_COLOURS);
    return LIMITS_LOST;
}
