// Reads level files record by record and converts between level text and the board.
#include "game/level_file.h"

// Names and reads level files and converts between level text and board cells, where character n -
// 1 belongs to cell n. Decoding changes only cells with a known tile character, while encoding
// writes all 280.
std::string levelFileName(int n) {
    return "LEVEL" + std::to_string(n) + "." + LEVEL_EXTENSION;
}

std::optional<std::string> readLevelFile(const std::string& name) {
    GameInputs folder;
    return readLevelFile(folder, name);
}

std::optional<std::string> readLevelFile(GameInputs& inputs, const std::string& name) {
    return readLevelText(inputs, name, LEVEL_TEXT_LENGTH);
}

std::vector<std::string> folderLevelTexts(const std::string& dir, std::size_t limit) {
    std::vector<std::string> levels;
    while (levels.size() < limit) {
        std::optional<std::string> level = readLevelFile(dir + "/" +
                                                         levelFileName(static_cast<int>(levels.size()) + 1));
        if (!level) break;
        levels.push_back(*level);
    }
    return levels;
}

std::optional<BoardSquare> decodeLevel(const std::string& text, Board& board) {
    std::optional<BoardSquare> start;
    int column = 0, row = 1;
    for (int n = 1; n <= BOARD_CELLS; ++n) {
        if (++column == BOARD_COLUMNS + 1) {
            column = 1;
            ++row;
        }
        // Text that ends early is read as if blanks followed, so the index never runs past its
        // end.
        char c = static_cast<size_t>(n) <= text.size() ? text[n - 1] : ' ';
        std::optional<TileCode> code = tileCodeOfCharacter(c);
        if (!code) continue;
        board.cells[n] = *code;
        if (*code == TILE_PLAYER) start = BoardSquare{column, row, n};
    }
    return start;
}

std::string encodeLevel(const Board& board) {
    std::string text(BOARD_CELLS, '0');
    for (int n = 1; n <= BOARD_CELLS; ++n) {
        const TileKind* kind = tileKind(board.cells[n]);
        // A code without a tile kind is written as a wall.
        text[n - 1] = kind ? kind->character : TILE_KINDS[TILE_WALL].character;
    }
    return text;
}

std::string levelFileText(const Board& board) {
    // Adds 384 - 280 = 104 blanks, which decodeLevel never looks at.
    return encodeLevel(board) + std::string(LEVEL_TEXT_LENGTH - BOARD_CELLS, ' ');
}

std::string noLevelWords(std::size_t size) {
    return "no level (" + std::to_string(size) + (size == 1 ? " byte" : " bytes") + ", a level file holds " +
           std::to_string(LEVEL_TEXT_LENGTH) + ")";
}
