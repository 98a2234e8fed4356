// The move rules over the board and the game state: the step, the tile effect table, the underground way, the limits.
#include "game/move_rules.h"

#include <array>

#include "kit/tile_kinds.h"

namespace {

// The field of each counter a tile may change, indexed by TileCounter.
constexpr auto COUNTER_FIELDS = std::to_array<float GameState::*>(
    {nullptr, &GameState::money, &GameState::lives, &GameState::swim});
static_assert(COUNTER_FIELDS.size() == TILE_COUNTER_COUNT, "a row for each TileCounter");

// A counter limit: broken when the value is below (or above) the bound.
struct CounterLimit {
    CounterLimitBroken name;
    float GameState::*counter;
    bool below;
    float bound;
};

constexpr auto COUNTER_LIMITS = std::to_array<CounterLimit>({
    {CounterLimitBroken::LIVES_LOW, &GameState::lives, true, 1},
    {CounterLimitBroken::LIVES_HIGH, &GameState::lives, false, 999},
    {CounterLimitBroken::SWIM_LOW, &GameState::swim, true, 0},
    {CounterLimitBroken::SWIM_HIGH, &GameState::swim, false, 999},
});

// Each limit once, in the enum's order, which is the order they are tested in.
constexpr bool limitsInTheirOrder() {
    for (std::size_t i = 0; i < COUNTER_LIMITS.size(); ++i) {
        if (COUNTER_LIMITS[i].name != static_cast<CounterLimitBroken>(i + 1)) return false;
    }
    return COUNTER_LIMITS.size() + 1 == COUNTER_LIMIT_COUNT;
}
static_assert(limitsInTheirOrder(), "a row for each CounterLimitBroken but NONE, in its order");

bool targetOnBoard(const GameState& game, Direction d) {
    BoardSquare player = playerSquare(game);
    int column = player.column + directionStep(d).dx;
    int row = player.row + directionStep(d).dy;
    return column >= 1 && column <= BOARD_COLUMNS && row >= 1 && row <= BOARD_ROWS;
}

int targetCell(const GameState& game, Direction d) {
    BoardSquare player = playerSquare(game);
    return cellIndex(player.column + directionStep(d).dx, player.row + directionStep(d).dy);
}

// Water costs its charge only on the first square of a stretch.
bool ruleApplies(GameState& game, TileCode t) {
    if (t != TILE_WATER) return true;
    if (game.swimPaid) return false;
    game.swimPaid = 1;
    return true;
}

// The tile's effect from its row; the exit and the underground way never come here.
bool applyTileRule(Board& board, GameState& game, TileCode t) {
    const TileKind* kind = tileKind(t);
    if (!kind || !ruleApplies(game, t)) return false;
    float GameState::*counter = COUNTER_FIELDS[static_cast<std::size_t>(kind->counter)];
    if (counter) game.*counter += kind->change;
    if (kind->becomesWay) board.cells[game.playerCell] = TILE_WAY;
    return counter || kind->becomesWay;
}

// Out at the first other underground square in reading order; both ends become way.
void passUnderground(Board& board, GameState& game) {
    board.cells[game.playerCell] = TILE_WAY;
    game.lastMove = Direction::NONE;
    if (std::optional<BoardSquare> out = findTile(board, TILE_UNDERGROUND)) game.playerCell = out->cell;
    board.cells[game.playerCell] = TILE_WAY;
}

// The square just entered: what it leaves behind, swimPaid, and its effect.
void enterSquare(Board& board, GameState& game, MoveOutcome& outcome) {
    TileCode t = board.cells[game.playerCell];
    outcome.entered = t;
    game.tileBehind = t == TILE_WATER ? TILE_WATER : TILE_WAY;
    if (t != TILE_WATER) game.swimPaid = 0;
    if (t == TILE_UNDERGROUND) {
        passUnderground(board, game);
        outcome.effectTaken = true;
    } else {
        outcome.effectTaken = applyTileRule(board, game, t);
    }
    outcome.outCell = game.playerCell;
}

bool limitBroken(const GameState& game, const CounterLimit& limit) {
    float value = game.*limit.counter;
    return limit.below ? value < limit.bound : value > limit.bound;
}

}  // namespace

bool moveAllowed(const Board& board, const GameState& game, Direction d) {
    return game.playerPlaced && targetOnBoard(game, d) && board.cells[targetCell(game, d)] != TILE_WALL &&
           game.lastMove != oppositeDirection(d);
}

MoveOutcome movePlayer(Board& board, GameState& game, Direction d) {
    MoveOutcome outcome;
    outcome.fromCell = outcome.outCell = game.playerCell;
    if (!moveAllowed(board, game, d)) {
        outcome.refusedBack = game.lastMove == oppositeDirection(d);
        return outcome;
    }
    outcome.tileLeft = game.tileBehind;
    game.lastMove = d;
    game.playerCell = outcome.enteredCell = targetCell(game, d);
    if (board.cells[game.playerCell] == TILE_EXIT) {
        game.level += 1;
        outcome.kind = MoveKind::EXITED;
        outcome.entered = TILE_EXIT;
        outcome.outCell = game.playerCell;
        return outcome;
    }
    outcome.kind = MoveKind::MADE;
    enterSquare(board, game, outcome);
    return outcome;
}

CounterLimitBroken brokenCounterLimit(const GameState& game) {
    for (const CounterLimit& limit : COUNTER_LIMITS) {
        if (limitBroken(game, limit)) return limit.name;
    }
    return CounterLimitBroken::NONE;
}
