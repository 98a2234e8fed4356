// Playing a replay back: its levels and keys given to the game in place of the folder and the keyboard.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "game/board.h"
#include "game/game_state.h"
#include "kit/game_inputs.h"
#include "replay/replay_file.h"

enum class PlaybackEnd {
    WON,           // the game was won where the replay's levels end
    LOST,          // the game was lost
    KEYS_RAN_OUT,  // a level's keys ended while the game went on
};

struct Playback {
    PlaybackEnd end = PlaybackEnd::KEYS_RAN_OUT;
    GameOutcome outcome;   // what the game had at its end, or when the keys ran out
    std::size_t keys = 0;  // the keys the game took
};

// Plays the replay's game from START GAME on, on the current platform, drawn
// as the game draws it, on the replay's start board: the inputs' playback is
// set to the replay's levels and keys (level n is the replay's nth level, after
// its last the game is won; each key the game waits for is the next of that
// level's keys; keys a level has left when the game leaves it are passed
// over), with `pace` when given (a watch's: each key waits its turn). The
// playback stays in the inputs afterwards, telling how far it went, also when
// the run was ended (a PlatformQuit of the window or of the pace's leave key,
// which goes on to the caller). A lost or won game leaves its end box on the
// screen.
Playback playReplay(const Replay& replay, Board& board, GameState& game, GameInputs& inputs,
                    std::optional<WatchPace> pace = std::nullopt);
// The same with inputs of its own, at no pace: kestrano-level verify's playback.
Playback playReplay(const Replay& replay, Board& board, GameState& game);

// The playback in words, for one line: "won, score 1320, 3 levels, 130 keys",
// "lost (ESC), score 0, 1 level, 1 key", "unfinished (the keys ran out on level
// 2), ...". When the replay's own outcome says otherwise, that follows with
// each field that can differ: "; recorded as won, score 1320, 3 levels", and
// the lives and the charges on both sides where they differ (", 2 lives").
std::string playbackWords(const Playback& playback, const Replay& replay);

// Whether two ends of a game agree in every field a replay records: how it ended, the score, the levels,
// the lives and the charges.
bool sameOutcome(const GameOutcome& a, const GameOutcome& b);
