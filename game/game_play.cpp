// Plays a game: level after level through the key loop, as a flat loop, until it is lost or won.
#include "game/game_play.h"

#include "game/end_of_game.h"
#include "game/level_start.h"
#include "game/moves.h"
#include "kit/keys.h"

KeyLoopEnd runKeyLoop(Board& board, GameState& game) {
    for (;;) {
        std::string key = waitForKey();
        if (key == KEY_ESC) return KEY_LOOP_LOST;
        Direction d = directionOfKey(key);
        if (d != DIR_NONE && tryMove(board, game, d) == MOVE_LEVEL_CLEARED) return KEY_LOOP_LEVEL_CLEARED;
        if (checkCounterLimits(game) == LIMITS_LOST) return KEY_LOOP_LOST;
    }
}

GameEnd playLevels(Board& board, GameState& game) {
    for (;;) {
        if (loadLevel(board, game) == LEVEL_MISSING) return GAME_WON;
        if (runKeyLoop(board, game) == KEY_LOOP_LOST) return GAME_LOST;
    }
}

GameResult playGame(Board& board, GameState& game) {
    game.lives = 1;
    game.level = 1;
    game.swim = 0;
    game.money = 0;
    GameEnd end = playLevels(board, game);
    if (end == GAME_WON) {
        drawGameWonBox();
    } else {
        drawGameLostBox();
    }
    return GameResult{end, game.money};
}
