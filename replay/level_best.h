// Par and best: a level's par as the level check finds it, and the best way a folder of recorded games won it by.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/level_check.h"
#include "replay/level_ways.h"
#include "replay/replay_file.h"

// A recorded game and the file it was read from.
struct NamedReplay {
    std::string file;
    Replay replay;
};

// The best way a level was won by, and the recording it comes from.
struct BestWay {
    RecordedWay way;
    std::string file;
};

// The recordings (*.KSR) of the folder in the order of their names; `unread` gets a line for each that cannot be
// read. A folder that cannot be listed raises ProgramError.
std::vector<NamedReplay> recordingsIn(const std::string& folder, std::vector<std::string>& unread);

// For each level text, the best way the recordings won it by: the fewest keys, then the most money, the first
// found of equals (a way as a link plays it: from the level's start, 1 life, no charge).
std::vector<std::optional<BestWay>> bestWaysOf(const std::vector<std::string>& levels,
                                               const std::vector<NamedReplay>& replays);

// The level's par in words: "par 12 keys", or why it has none.
std::string parWords(const LevelCheck& check);
