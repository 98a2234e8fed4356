// Starts each level of a game: reads LEVELn.KSL into the board, places the player and draws the screen.
#include "game/level_start.h"

#include <cmath>

#include "game/level_file.h"
#include "game/status_panel.h"
#include "shell/keys.h"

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
    game.lastMove = DIR_NONE;
}

void placePlayer(Program& program, const std::optional<BoardSquare>& start) {
    std::optional<BoardSquare> square = start ? start : makeStartSquare(program.board);
    GameState& game = program.game;
    game.playerPlaced = square.has_value();
    BoardSquare place = square.value_or(BoardSquare{});
    game.playerColumn = place.column;
    game.playerRow = place.row;
    game.playerCell = place.cell;
}

void showLevel(const Program& program) {
    drawBoard(program.board);
    if (program.game.level == 1) drawStatusPanel(program.game);
    drawLevelValue(program.game);
    clearMessageField();
    discardPendingKeys();
}

LevelStart loadLevel(Program& program) {
    resetMoveFields(program.game);
    std::optional<std::string> text = readLevelFile(levelFileName(static_cast<int>(std::nearbyint(program.game.level))));
    if (!text) return LEVEL_MISSING;
    placePlayer(program, decodeLevel(*text, program.board));
    showLevel(program);
    return LEVEL_STARTED;
}
