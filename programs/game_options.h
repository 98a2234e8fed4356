// The game's own options, alike in the Linux and the Windows window: where games are recorded, and the replay to watch.
#pragma once

#include <string>
#include <vector>

#include "replay/recorder.h"
#include "shell/replay_watch.h"

// What the game's options ask for.
struct GameOptions {
    RecordTarget record;                     // --record FILE, --recordings DIR
    std::string replay;                      // --replay FILE: watched instead of played
    int paceMs = WATCH_INTERVAL_DEFAULT_MS;  // --pace MS, with --replay
};

// The usage lines of these options, for a program's usage text.
std::string gameOptionsUsage();

// Reads ARGS (the options alone, without the program's name) into OPTIONS. Returns why the command line
// is none the game takes, or "" when it is one.
std::string parseGameOptions(const std::vector<std::string>& args, GameOptions& options);

// True when OPTIONS name a place to record games.
bool recordsGames(const GameOptions& options);
