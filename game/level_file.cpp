// Reads level files record by record and converts between level text and the board.
#include "game/level_file.h"

#include "kit/files.h"

std::string levelFileName(int n) {
    return "LEVEL" + std::to_string(n) + ".KSL";
}

std::optional<std::string> readLevelFile(const std::string& name) {
    std::optional<std::string> text = readFileHead(name, LEVEL_TEXT_LENGTH);
    if (!text || text->size() < static_cast<size_t>(LEVEL_TEXT_LENGTH)) return std::nullopt;
    return text;
}

std::optional<TileCode> tileCodeOfCharacter(char c) {
    for (TileCode code = 0; code < TILE_CODE_COUNT; ++code) {
        if (TILE_CHARACTERS[code] == c) return code;
    }
    return std::nullopt;
}

std::optional<BoardSquare> decodeLevel(const std::string& text, Board& board) {
    std::optional<BoardSquare> start;
    int column = 0, row = 1;
    for (int n = 1; n <= BOARD_CELLS; ++n) {
        if (++column == BOARD_COLUMNS + 1) {
            column = 1;
            ++row;
        }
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
        TileCode code = board.cells[n];
        text[n - 1] = code >= 0 && code < TILE_CODE_COUNT ? TILE_CHARACTERS[code] : '0';
    }
    return text;
}

std::string levelFileText(const Board& board) {
    return encodeLevel(board) + std::string(LEVEL_TEXT_LENGTH - BOARD_CELLS, ' ');
}
