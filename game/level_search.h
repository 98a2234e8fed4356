// The fewest arrow keys from a level's start to an exit, searched breadth first with the game's own move rules.
#pragma once

#include <string>
#include <vector>

#include "game/board.h"
#include "game/game_state.h"

// States the search may hold before it gives up.
constexpr long SEARCH_STATE_BUDGET = 1000000;

enum class SearchVerdict {
    WON,          // an exit can be reached; `keys` is a shortest way
    NO_WAY,       // every way ends in a dead end or a lost game
    OVER_BUDGET,  // the budget ran out before either was known
};

struct SearchResult {
    SearchVerdict verdict = SearchVerdict::NO_WAY;
    std::vector<Direction> keys;  // the moves, when won
    GameState end;                // the game state on the exit square, when won
    long states = 0;              // states the search held
};

// Searches from `start`, the game state of a level just begun on `board`
// (counters, the player's square, the move fields). A state is the player's
// square, the last move, lives, swim, whether the stretch of water is paid,
// and which life, swim and underground squares are used up; states whose
// counters break a limit are dropped.
SearchResult searchLevel(const Board& board, const GameState& start, long budget = SEARCH_STATE_BUDGET);

// A dead end: a state, alive and off the exit, from which every move is refused.
struct DeadEndSearch {
    bool deadEnd = false;         // one was found
    std::vector<Direction> keys;  // the keys into the first one found
    bool overBudget = false;      // the search stopped at its budget
    long states = 0;
};

// Looks through every state reachable from `start` (exits and lost games end
// a way) for one where the player can neither move nor leave the level.
DeadEndSearch findDeadEnd(const Board& board, const GameState& start, long budget = SEARCH_STATE_BUDGET);

// The words of kestrano-script for the keys: "UP DOWN LEFT RIGHT ...".
std::string keyWords(const std::vector<Direction>& keys);
