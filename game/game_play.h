// A game from "START GAME" to its end: level starts, the key loop, the end boxes.
#pragma once

#include "game/board.h"
#include "game/game_state.h"
#include "kit/game_inputs.h"

enum class KeyLoopEnd {
    LEVEL_CLEARED,  // the exit was entered: the next level starts
    LOST,           // ESC, or a counter out of its range
};

enum class GameEnd { LOST, WON };

// What a finished game hands on: how it ended and the money, the score.
struct GameResult {
    GameEnd end;
    float money;
};

// Sets lives 1, level 1, swim 0, money 0 and plays until the game is lost or
// won; leaves the lost or won box on the screen and gives the result. Its
// keys and level texts come through `inputs` (kit/game_inputs.h).
GameResult playGame(Board& board, GameState& game, GameInputs& inputs);

// Takes keys from the inputs until the level is cleared or the game is lost.
KeyLoopEnd runKeyLoop(Board& board, GameState& game, GameInputs& inputs);

// Starts level after level from `level` on, each with its key loop, until one
// is lost or a level file is missing. Never recurses.
GameEnd playLevels(Board& board, GameState& game, GameInputs& inputs);
