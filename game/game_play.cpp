// Plays a game: level after level through the key loop, as a flat loop, until it is lost or won.
#include "game/game_play.h"

#include "game/end_of_game.h"
#include "game/level_start.h"
#include "game/moves.h"
#include "shell/keys.h"

KeyLoopEnd runKeyLoop(Program& program) {
    for (;;) {
        std::string key = waitForKey();
        if (key == KEY_ESC) return KEY_LOOP_LOST;
        Direction d = directionOfKey(key);
        if (d != DIR_NONE && tryMove(program, d) == MOVE_LEVEL_CLEARED) return KEY_LOOP_LEVEL_CLEARED;
        if (checkCounterLimits(program.game) == LIMITS_LOST) return KEY_LOOP_LOST;
    }
}

GameEnd playLevels(Program& program) {
    for (;;) {
        if (loadLevel(program) == LEVEL_MISSING) return GAME_WON;
        if (runKeyLoop(program) == KEY_LOOP_LOST) return GAME_LOST;
    }
}

MenuWayIn startGame(Program& program) {
    GameState& game = program.game;
    game.lives = 1;
    game.level = 1;
    game.swim = 0;
    game.money = 0;
    return playLevels(program) == GAME_WON ? endGameWon(program) : endGameLost(program);
}
