// What a game reads from outside, its keys and its level texts: from the keyboard and the folder, or from a
// playback; and the recording of what it read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "kit/playback_pace.h"

// One level of a game as it was read: its text, then the keys taken on it.
struct LevelInputs {
    std::string text;  // the 384 bytes of the level file as the game read them at the level's start
    std::string keys;  // the key codes the game took on this level, packed: one character, or a zero and a scan code
};

// A game's levels and keys given back in their order, in place of the folder's files and the keyboard: the
// nth level read is levels[n - 1] (after the last, no level), and each key wait takes the next of the keys
// of the level read last.
struct InputPlayback {
    std::vector<LevelInputs> levels;
    std::size_t levelsGiven = 0;
    std::size_t at = 0;             // the next key of the level given last
    std::size_t keysGiven = 0;      // the keys taken, on every level
    bool ranOut = false;            // a key wait found no key left and ended the run
    std::optional<WatchPace> pace;  // a watch's: each key waits its turn, the pace keys read meanwhile
};

// The game being recorded: each level text it read, with the keys it then took.
struct InputRecording {
    std::vector<LevelInputs> levels;
};

// Where a game's reads come from and go to: the keyboard and the folder unless a playback is set; recorded
// while a recording is set.
struct GameInputs {
    std::optional<InputPlayback> playback;
    std::optional<InputRecording> recording;
};

// The key a game's key wait takes: the keyboard's, or the playback's next key after the pace's wait. A
// playback without a key left ends the run as a used-up script does: `ranOut` is set and PlatformQuit
// thrown. The recording, when set, keeps the key.
std::string waitForGameKey(GameInputs& inputs);

// The first `length` bytes of the named level file, or nothing when the file is missing or shorter: from the
// folder through the file module, or the playback's next level. The recording, when set, keeps the text.
std::optional<std::string> readLevelText(GameInputs& inputs, const std::string& name, std::size_t length);
