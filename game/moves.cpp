// Carries out the arrow keys of the game: the move rules, then what they changed drawn on the screen.
#include "game/moves.h"

#include <array>
#include <string>

#include "game/move_rules.h"
#include "game/status_panel.h"
#include "kit/tile_kinds.h"
#include "platform/platform.h"

const std::string MESSAGE_MOVE_BACK = " I CAN'T MOVE BACKWART! ";
const std::string MESSAGE_LEVEL_CLEAR = " THIS LEVEL IS CLEAR!   ";
const std::string MESSAGE_UNDERGROUND = " CRAZY WAY TO MOVE!     ";

namespace {

constexpr float MONEY = MONEY_VALUE_COLUMN, LIVES = LIVES_VALUE_COLUMN, SWIM = SWIM_VALUE_COLUMN;

// Where and how the screen shows a counter a tile changed.
struct CounterShown {
    float GameState::*counter;  // nullptr: no value is drawn
    float valueColumn;
};

// Indexed by TileCounter.
constexpr auto COUNTERS_SHOWN = std::to_array<CounterShown>({
    {nullptr, 0},
    {&GameState::money, MONEY},
    {&GameState::lives, LIVES},
    {&GameState::swim, SWIM},
});
static_assert(COUNTERS_SHOWN.size() == TILE_COUNTER_COUNT, "a row for each TileCounter");

// Every message covers the whole field.
constexpr bool messagesFillTheField() {
    for (const TileKind& kind : TILE_KINDS) {
        if (kind.message && std::char_traits<char>::length(kind.message) != MESSAGE_LENGTH) return false;
    }
    return true;
}
static_assert(messagesFillTheField());

// The value a broken limit draws once more in the warning colours, indexed by CounterLimitBroken.
struct LimitShown {
    float GameState::*counter;
    float column;
};

constexpr auto LIMITS_SHOWN = std::to_array<LimitShown>({
    {nullptr, 0},
    {&GameState::lives, LIVES},
    {&GameState::lives, LIVES},
    {&GameState::swim, SWIM + 1},
    {&GameState::swim, SWIM},
});
static_assert(LIMITS_SHOWN.size() == COUNTER_LIMIT_COUNT, "a row for each CounterLimitBroken");

void drawCell(int cell, TileCode code) {
    BoardSquare square = squareOfCell(cell);
    drawSquare(square.column, square.row, code);
}

// Money is written plain; a counter gone up in form A, one gone down in form B,
// which stands one column further right, so that the first digit keeps its place.
void showCounter(const GameState& game, const TileKind& kind) {
    const CounterShown& shown = COUNTERS_SHOWN[static_cast<std::size_t>(kind.counter)];
    if (!shown.counter) return;
    ValueForm form = kind.change < 0 ? ValueForm::B : ValueForm::A;
    if (kind.counter == TileCounter::MONEY) form = ValueForm::PLAIN;
    float column = form == ValueForm::B ? shown.valueColumn + 1 : shown.valueColumn;
    drawStatusText(valueText(game.*shown.counter, form), column, VALUE_COLOURS);
}

void showTileEffect(const GameState& game, TileCode t) {
    const TileKind* kind = tileKind(t);
    if (!kind) return;
    showCounter(game, *kind);
    if (kind->message) showMessage(kind->message);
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
    if (outcome.kind == MoveKind::REFUSED) {
        if (outcome.refusedBack) showMessage(MESSAGE_MOVE_BACK);
        return;
    }
    drawCell(outcome.fromCell, outcome.tileLeft);
    if (outcome.kind == MoveKind::EXITED) {
        showMessage(MESSAGE_LEVEL_CLEAR);
        return;
    }
    showSquareEntered(game, outcome);
}

}  // namespace

MoveResult tryMove(Board& board, GameState& game, Direction d) {
    clearMessageField();
    MoveOutcome outcome = movePlayer(board, game, d);
    showMove(game, outcome);
    return outcome.kind == MoveKind::EXITED ? MoveResult::LEVEL_CLEARED : MoveResult::STAYS_IN_LEVEL;
}

LimitResult checkCounterLimits(const GameState& game) {
    CounterLimitBroken broken = brokenCounterLimit(game);
    if (broken == CounterLimitBroken::NONE) return LimitResult::GO_ON;
    const LimitShown& shown = LIMITS_SHOWN[static_cast<std::size_t>(broken)];
    drawStatusText(valueText(game.*shown.counter, ValueForm::A), shown.column, WARNING_COLOURS);
    return LimitResult::LOST;
}
