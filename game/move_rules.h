// The rules of a move with nothing drawn: whether it is allowed, what the entered square does, the limits.
#pragma once

#include "game/board.h"
#include "game/game_state.h"

enum class MoveKind {
    REFUSED,  // a wall, the board's edge, or straight back: nothing changed
    MADE,     // the player stands on a new square and its effect is taken
    EXITED,   // the exit was entered and `level` raised
};

// What one move did, so that the screen can show it afterwards.
struct MoveOutcome {
    MoveKind kind = MoveKind::REFUSED;
    bool refusedBack = false;     // refused because it would undo the last move
    int fromCell = 0;             // the square left
    TileCode tileLeft = TILE_WAY; // what that square shows now
    int enteredCell = 0;          // the square entered
    TileCode entered = TILE_WAY;  // its tile code as it was when entered
    bool effectTaken = false;     // the entered tile changed a counter or the board
    int outCell = 0;              // where the player stands after the move
};

// A counter limit that ends the game, in the order they are tested.
enum class CounterLimitBroken {
    NONE,
    LIVES_LOW,   // lives below 1
    LIVES_HIGH,  // lives above 999
    SWIM_LOW,    // swim below 0
    SWIM_HIGH,   // swim above 999
};

// The limits, NONE among them: a table indexed by CounterLimitBroken has this many rows.
constexpr std::size_t COUNTER_LIMIT_COUNT = static_cast<std::size_t>(CounterLimitBroken::SWIM_HIGH) + 1;

// True when the target of d is on the board, not a wall, and d is not
// straight back the way the player came.
bool moveAllowed(const Board& board, const GameState& game, Direction d);

// One move: the player steps in direction d if allowed; the exit raises
// `level`; any other square takes its effect on the counters, the board and
// the player's position (the underground way included).
MoveOutcome movePlayer(Board& board, GameState& game, Direction d);

// The first limit the counters break, or CounterLimitBroken::NONE.
CounterLimitBroken brokenCounterLimit(const GameState& game);
