// Starts each level of a game: reads LEVELn.KSL into the board, places the player and draws the screen.
#include "game/level_start.h"

#include <cmath>

#include "game/level_file.h"
#include "game/status_panel.h"
#include "kit/keys.h"
#include "platform/platform.h"

namespace {

bool standable(TileCode code) {
    return code != TILE_WALL && code != TILE_EXIT;
}

std::optional<BoardSquare> firstStandableSquare(const Board& board) {
    for (int n = 1; n <= BOARD_CELLS; ++n) {
        if (standable(board.cells[n])) return squareOfCell(n);
    }
    return std::nullopt;
}

// The start square of a level that has none of its own; it gets the player's picture.
std::optional<BoardSquare> makeStartSquare(Board& board) {
    std::optional<BoardSquare> square = firstStandableSquare(board);
    if (square) board.cells[square->cell] = TILE_PLAYER;
    return square;
}

}  // namespace

void resetMoveFields(GameState& game) {
    game.swimPaid = 0;
    game.tileBehind = TILE_WAY;
    game.lastMove = Direction::NONE;
}

void placePlayer(Board& board, GameState& game, const std::optional<BoardSquare>& start) {
    std::optional<BoardSquare> square = start ? start : makeStartSquare(board);
    game.playerPlaced = square.has_value();
    game.playerCell = square.value_or(BoardSquare{}).cell;
}

void showLevel(const Board& board, const GameState& game) {
    platformScreenNamed("Game");
    drawBoard(board);
    if (game.level == 1) drawStatusPanel(game);
    drawLevelValue(game);
    clearMessageField();
    discardPendingKeys();
}

LevelStart loadLevel(Board& board, GameState& game, GameInputs& inputs) {
    resetMoveFields(game);
    std::string name = levelFileName(static_cast<int>(std::nearbyint(game.level)));
    std::optional<std::string> text = readLevelFile(inputs, name);
    if (!text) return LevelStart::MISSING;
    placePlayer(board, game, decodeLevel(*text, board));
    showLevel(board, game);
    return LevelStart::STARTED;
}
