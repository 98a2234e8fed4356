// Reads level files record by record and converts between level text and the board.
#include "game/level_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shell/program_error.h"

namespace {

// Opens the file for reading; -1 when it does not exist.
int openLevelFile(const std::string& name) {
    int fd = ::open(name.c_str(), O_RDONLY);
    if (fd < 0 && errno != ENOENT) raiseFileError(errno);
    return fd;
}

// Reads up to one record; gives the number of bytes delivered.
size_t readRecord(int fd, char* record) {
    size_t got = 0;
    while (got < LEVEL_RECORD_LENGTH) {
        ssize_t n = ::read(fd, record + got, LEVEL_RECORD_LENGTH - got);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            raiseFileError(err);
        }
        got += static_cast<size_t>(n);
    }
    return got;
}

}  // namespace

std::string levelFileName(int n) {
    return "LEVEL" + std::to_string(n) + ".KSL";
}

std::optional<std::string> readLevelFile(const std::string& name) {
    int fd = openLevelFile(name);
    if (fd < 0) return std::nullopt;
    std::string text(LEVEL_TEXT_LENGTH, ' ');
    size_t lastRead = 0;
    for (int k = 0; k < LEVEL_RECORD_COUNT; ++k) {
        lastRead = readRecord(fd, &text[k * LEVEL_RECORD_LENGTH]);
        if (lastRead < LEVEL_RECORD_LENGTH) break;
    }
    ::close(fd);
    if (lastRead < LEVEL_RECORD_LENGTH) return std::nullopt;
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
