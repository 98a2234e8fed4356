// Fuzzes the level file reader and decoder with moves on top: the player stays on the board, the board holds tile codes.
//
// Input: one byte n, then a level file of up to 2n bytes, then one move per byte
// (its two low bits give the direction). Each exit starts the same level again,
// as the next file would be read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/level_file.h"
#include "game/level_start.h"
#include "game/move_rules.h"
#include "game/moves.h"
#include "platform/headless/headless.h"
#include "screen/graphics.h"

namespace {

constexpr Direction DIRECTIONS[] = {Direction::UP, Direction::DOWN, Direction::LEFT, Direction::RIGHT};

// Reads the level as a level start does; false when the file gives no level.
bool startLevel(Board& board, GameState& game) {
    resetMoveFields(game);
    std::optional<std::string> text = readLevelFile("LEVEL1.KSL");
    if (!text) return false;
    if (text->size() != LEVEL_TEXT_LENGTH) fuzzFailure("a level text of " + std::to_string(text->size()) + " bytes");
    placePlayer(board, game, decodeLevel(*text, board));
    checkGame(board, game);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    enterFuzzFolder();
    std::size_t fileLength = std::min<std::size_t>(size - 1, data[0] * 2u);
    writeFuzzFile("LEVEL1.KSL", std::string(reinterpret_cast<const char*>(data + 1), fileLength));
    headlessStart(HeadlessSetup{});
    enterGraphicsMode();

    Board board = wallBoard();
    GameState game;
    if (!startLevel(board, game)) return 0;
    for (std::size_t i = 1 + fileLength; i < size; ++i) {
        if (tryMove(board, game, DIRECTIONS[data[i] & 3]) == MoveResult::LEVEL_CLEARED) {
            if (!startLevel(board, game)) return 0;
            continue;
        }
        checkGame(board, game);
        if (checkCounterLimits(game) == LimitResult::LOST) return 0;
        if (encodeLevel(board).size() != BOARD_CELLS) fuzzFailure("the board's text is not 280 characters");
    }
    return 0;
}
