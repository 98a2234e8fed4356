// Checking a level file: its size, start squares, exits, money, stray characters, and whether it can be won.
#pragma once

#include <string>
#include <vector>

#include "game/board.h"
#include "game/game_state.h"
#include "game/level_search.h"
#include "game/move_rules.h"

// What the check found in one file's bytes.
struct LevelCheck {
    std::size_t size = 0;
    bool isLevel = false;             // 384 bytes or more: the game reads it as a level
    int starts = 0;                   // start squares ("2")
    int exits = 0;                    // exits ("8")
    float money = 0;                  // all the money on the board
    std::vector<int> strayCells;      // cells whose character is no tile character
    std::string strayCharacters;      // those characters, in the same order
    SearchResult search;              // the search from the start, for a level
};

// The board and the game state of a level just begun from its text, as the
// game's first level begins: a board of walls beneath it, the start square
// placed as the game places it, the move fields reset, the given counters.
void beginLevel(const std::string& text, float lives, float swim, Board& board, GameState& game);

// Checks the bytes of a level file, searching with the given counters.
LevelCheck checkLevel(const std::string& bytes, float lives = 1, float swim = 0, long budget = SEARCH_STATE_BUDGET);

// True for a level whose exit can be reached.
bool levelWinnable(const LevelCheck& check);

// The check's one line for the named file, without a line break.
std::string checkLine(const std::string& name, const LevelCheck& check);

// How a way of arrow keys through a level ends, played from the level's start
// with 1 life and no charge, as a game's first level.
enum class WayVerdict {
    WINS,       // its last key enters an exit
    PAST_EXIT,  // an exit is entered before its last key
    LOST,       // a counter breaks its limit
    SHORT,      // the keys end before an exit
};

struct WayCheck {
    WayVerdict verdict = WayVerdict::SHORT;
    std::size_t keys = 0;                                 // the keys played, up to the exit or the loss
    CounterLimitBroken limit = CounterLimitBroken::NONE;  // when lost
    float money = 0;                                      // the money gathered up to the exit or the loss
};

// Plays the moves on the level text with the game's move rules.
WayCheck checkWay(const std::string& text, const std::vector<Direction>& moves);
