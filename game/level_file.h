// Level files: their names, reading them, and the level text that maps characters to board cells.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/board.h"
#include "kit/game_inputs.h"

constexpr int LEVEL_RECORD_LENGTH = 128;
constexpr int LEVEL_RECORD_COUNT = 3;
constexpr int LEVEL_TEXT_LENGTH = LEVEL_RECORD_LENGTH * LEVEL_RECORD_COUNT;  // 384
constexpr const char* LEVEL_EXTENSION = "KSL";  // a level file's name ends in "." and this, in any letter case

// "LEVEL" n ".KSL": the file of the game's level n.
std::string levelFileName(int n);

// Why a file of `size` bytes, fewer than a level's, holds no level, in the words every program uses:
// "no level (100 bytes, a level file holds 384)".
std::string noLevelWords(std::size_t size);

// The 384-character level text of the named file, or nothing when the file is
// missing or shorter than 384 bytes. Any other failure raises ProgramError.
// Never creates the file.
std::optional<std::string> readLevelFile(const std::string& name);
// The same read as a game makes it, through its inputs: a playback gives its next level in place of the file,
// a recording keeps what was read.
std::optional<std::string> readLevelFile(GameInputs& inputs, const std::string& name);

// The level texts of DIR's LEVEL1.KSL, LEVEL2.KSL, ... as the game finds them (any letter case), up to the first
// that gives no level or `limit` of them. Any other failure raises ProgramError.
std::vector<std::string> folderLevelTexts(const std::string& dir, std::size_t limit);

// Writes the codes of the tile characters among characters 1 to 280 into the
// board; other characters leave their cells alone. Gives the square of the
// last "2", the player's start, if any.
std::optional<BoardSquare> decodeLevel(const std::string& text, Board& board);

// The 280 tile characters of the board in reading order.
std::string encodeLevel(const Board& board);

// The 384 bytes of a level file for the board: its 280 characters, then blanks.
std::string levelFileText(const Board& board);
