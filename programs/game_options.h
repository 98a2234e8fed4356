// The game's own options, alike in the Linux and the Windows window: where games are recorded, and the replay to watch.
#pragma once

#include <string>
#include <vector>

#include "programs/command_line.h"
#include "replay/recorder.h"
#include "shell/replay_watch.h"

// What the game's options ask for.
struct GameOptions {
    RecordTarget record;                     // --record FILE, --recordings DIR
    std::string replay;                      // --replay FILE: watched instead of played
    int paceMs = WATCH_INTERVAL_DEFAULT_MS;  // --pace MS, with --replay
};

// The rows of these options, and the rules between them, for a program's table; `more` are the program's own.
std::vector<OptionRow> gameOptionRows(const std::vector<OptionRow>& more);
std::vector<PairRule> gameOptionRules();

// The notes of --help on these options.
extern const char* const GAME_OPTION_NOTES;

// The game's options as the command line gives them.
GameOptions gameOptionsOf(const CommandLine& line);

// The game's note after its --version line: the check screen's version is the DOS program's, told so
// that neither reads as a mistake.
std::string gameVersionNote();

// True when OPTIONS name a place to record games.
bool recordsGames(const GameOptions& options);
