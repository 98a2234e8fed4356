// What the fuzz targets share: a scratch folder of their own, the checks of a board and a game, a failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/board.h"
#include "game/game_state.h"

// Makes a fresh scratch folder the current folder, once per process.
void enterFuzzFolder();

// Removes every file of the current folder (the scratch folder).
void emptyFuzzFolder();

// Writes a file in the current folder.
void writeFuzzFile(const std::string& name, const std::string& bytes);

// The whole content of a file in the current folder ("" when missing).
std::string readFuzzFile(const std::string& name);

// Reports a broken rule and stops the fuzzer, which keeps the input.
[[noreturn]] void fuzzFailure(const std::string& what);

// Every cell holds a tile code, the counters are whole numbers within what the
// rules allow, and a placed player stands on the board (tests/support/program_checks.h).
void checkGame(const Board& board, const GameState& game);
