// Recording games: each game the program plays saved as a replay, into one file or into a folder of recordings.
#pragma once

#include <string>
#include <vector>

#include "game/board.h"
#include "game/game_play.h"
#include "game/game_state.h"
#include "kit/game_inputs.h"
#include "replay/replay_file.h"

// Where the games of a run are recorded; both empty: nowhere, and nothing is
// written anywhere.
struct RecordTarget {
    std::string file;            // each game replaces this file
    std::string folder;          // and/or: each game a new file here (RECORDING_PREFIX, a number, ".KSR")
    std::string programVersion;  // written into each replay
};

constexpr const char* RECORDING_PREFIX = "GAME-";
constexpr const char* RECORDING_EXTENSION = ".KSR";
constexpr std::size_t RECORDINGS_KEPT = 100;  // the last games a folder keeps, besides the best of each level set

// A game being recorded: where it goes, and the replay begun with the board it
// started on. Its levels and keys gather meanwhile in the recording of the
// game's inputs (kit/game_inputs.h), where the game's reads append them.
struct GameRecording {
    RecordTarget target;
    Replay replay;
};

// Begins the recording of the game about to start on `board`: the inputs'
// recording is set anew. Without a target it is unset, and nothing is kept.
GameRecording startRecording(const RecordTarget& target, const Board& board, GameInputs& inputs);

// Saves the game that ended with `result`, `game` holding its last state, with
// the levels and keys the inputs' recording kept, and unsets that recording:
// the file with one atomic save, or a new file in the folder, which is then
// thinned out. A recording that cannot be saved is told on stderr and dropped;
// the game goes on as if nothing were recorded. A game that never reaches this
// (a closed window, an error) is not saved, so a file or a folder holds only
// whole games.
void finishRecording(GameRecording& recording, GameInputs& inputs, const GameResult& result, const GameState& game);

// How the game ended, from its result and its last state.
GameOutcome outcomeOf(const GameResult& result, const GameState& game);

// Which recordings of a folder stay: the RECORDINGS_KEPT last ones, and of each
// level set (the games that began with the same first level) the best one:
// the highest score, then a won game before a lost one, then the most levels,
// then the earliest. Each recording is its number and its head, when read.
struct RecordingEntry {
    long number = 0;
    bool read = false;  // its head was read; one that was not counts only among the last
    ReplayHead head;
};
std::vector<long> recordingsToKeep(const std::vector<RecordingEntry>& entries);
