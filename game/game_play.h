// A game from "START GAME" to its end: level starts, the key loop, the end boxes.
#pragma once

#include "shell/menu_way.h"
#include "shell/program.h"

// Sets lives 1, level 1, swim 0, money 0 and plays until the game is lost or
// won; gives the way back into the main menu.
MenuWayIn startGame(Program& program);

enum KeyLoopEnd {
    KEY_LOOP_LEVEL_CLEARED,  // the exit was entered: the next level starts
    KEY_LOOP_LOST,           // ESC, or a counter out of its range
};

enum GameEnd { GAME_LOST, GAME_WON };

// Takes keys until the level is cleared or the game is lost.
KeyLoopEnd runKeyLoop(Program& program);

// Starts level after level from `level` on, each with its key loop, until one
// is lost or a level file is missing. Never recurses.
GameEnd playLevels(Program& program);
