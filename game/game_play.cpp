// Plays a game: level after level through the key loop, as a flat loop, until it is lost or won.
#include "game/game_play.h"

#include "game/directions.h"
#include "game/end_of_game.h"
#include "game/level_start.h"
#include "game/moves.h"
#include "kit/keys.h"

KeyLoopEnd runKeyLoop(Board& board, GameState& game, GameInputs& inputs) {
    for (;;) {
        std::string key = waitForGameKey(inputs);
        if (key == KEY_ESC) return KeyLoopEnd::LOST;
        Direction d = directionOfKey(key);
        if (d != Direction::NONE && tryMove(board, game, d) == MoveResult::LEVEL_CLEARED) {
            return KeyLoopEnd::LEVEL_CLEARED;
        }
        if (checkCounterLimits(game) == LimitResult::LOST) return KeyLoopEnd::LOST;
    }
}

GameEnd playLevels(Board& board, GameState& game, GameInputs& inputs) {
    for (;;) {
        if (loadLevel(board, game, inputs) == LevelStart::MISSING) return GameEnd::WON;
        if (runKeyLoop(board, game, inputs) == KeyLoopEnd::LOST) return GameEnd::LOST;
    }
}

GameResult playGame(Board& board, GameState& game, GameInputs& inputs) {
    game.lives = 1;
    game.level = 1;
    game.swim = 0;
    game.money = 0;
    GameEnd end = playLevels(board, game, inputs);
    if (end == GameEnd::WON) {
        drawGameWonBox();
    } else {
        drawGameLostBox();
    }
    return GameResult{end, game.money};
}
