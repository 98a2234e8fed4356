// The one step of the desktop start each system takes its own way: the game run in the current folder, or a
// recording shown.
#pragma once

#include <string>

#include "platform/desktop/desktop_system.h"
#include "programs/game_options.h"

// What the game is started with: its options (where it records, the replay it shows) and the folder its pictures go
// to ("" for the game's own choice).
struct GameStart {
    GameOptions options;
    std::string pictures;
};

// Runs the game in the current folder, or shows the replay its options name, to its end. On POSIX systems the
// game is the program kestrano beside the start; on Windows it runs in this process, in a window. True with the
// game's exit status in `status`, or false with why it could not start.
bool startGame(const DesktopFacts& facts, const GameStart& start, int& status, std::string& why);
