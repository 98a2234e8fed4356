// The move rules over the board and the game state: the step, the tile effect table, the underground way, the limits.
#include "game/move_rules.h"

#include <array>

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

// What entering a tile does to the counters and its cell. Water takes its
// charge only while swimPaid is 0.
struct TileRule {
    float GameState::*counter;  // nullptr: no counter changes
    float change;
    bool becomesWay;
};

constexpr TileRule NO_RULE = {nullptr, 0, false};

// Indexed by tile code. The exit and the underground way are handled on their own.
constexpr std::array<TileRule, TILE_CODE_COUNT> TILE_RULES = {{
    NO_RULE,                          // wall
    {&GameState::money, 10, true},    // money 10
    NO_RULE,                          // player
    NO_RULE,                          // way
    {&GameState::lives, -1, true},    // life -
    {&GameState::lives, 1, true},     // life +
    {&GameState::swim, 1, true},      // swim +
    {&GameState::swim, -1, false},    // water
    NO_RULE,                          // exit
    NO_RULE,                          // player swimming
    {&GameState::money, 100, true},   // money 100
    {&GameState::lives, 1, true},     // mystery +
    {&GameState::lives, -1, true},    // mystery -
    NO_RULE,                          // underground
    {&GameState::money, 1000, true},  // money 1000
}};

// A counter limit: broken when the value is below (or above) the bound.
struct CounterLimit {
    CounterLimitBroken name;
    float GameState::*counter;
    bool below;
    float bound;
};

constexpr std::array<CounterLimit, 4> COUNTER_LIMITS = {{
    {LIMIT_LIVES_LOW, &GameState::lives, true, 1},
    {LIMIT_LIVES_HIGH, &GameState::lives, false, 999},
    {LIMIT_SWIM_LOW, &GameState::swim, true, 0},
    {LIMIT_SWIM_HIGH, &GameState::swim, false, 999},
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

// Water costs its charge only on the first square of a stretch.
bool ruleApplies(GameState& game, TileCode t) {
    if (t != TILE_WATER) return true;
    if (game.swimPaid) return false;
    game.swimPaid = 1;
    return true;
}

bool applyTileRule(Board& board, GameState& game, TileCode t) {
    if (t < 0 || t >= TILE_CODE_COUNT || !ruleApplies(game, t)) return false;
    const TileRule& rule = TILE_RULES[t];
    if (rule.counter) game.*rule.counter += rule.change;
    if (rule.becomesWay) board.cells[game.playerCell] = TILE_WAY;
    return rule.counter || rule.becomesWay;
}

// Out at the first other underground square in reading order; both ends become way.
void passUnderground(Board& board, GameState& game) {
    board.cells[game.playerCell] = TILE_WAY;
    game.lastMove = DIR_NONE;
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

Direction oppositeDirection(Direction d) {
    return DIRECTION_STEPS[d].opposite;
}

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
        outcome.kind = MOVE_EXITED;
        outcome.entered = TILE_EXIT;
        outcome.outCell = game.playerCell;
        return outcome;
    }
    outcome.kind = MOVE_MADE;
    enterSquare(board, game, outcome);
    return outcome;
}

CounterLimitBroken brokenCounterLimit(const GameState& game) {
    for (const CounterLimit& limit : COUNTER_LIMITS) {
        if (limitBroken(game, limit)) return limit.name;
    }
    return LIMIT_NONE;
}
