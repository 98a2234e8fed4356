// Plays a replay back through the game's inputs: the game runs as it ran, fed with the replay's levels and keys.
#include "replay/replay_play.h"

#include <optional>
#include <string>

#include "game/game_play.h"
#include "game/level_file.h"
#include "kit/number_text.h"
#include "platform/platform.h"
#include "replay/recorder.h"

namespace {

GameOutcome unfinishedOutcome(const GameState& game, const InputPlayback& fed) {
    GameOutcome outcome;
    outcome.score = game.money;
    outcome.levels = static_cast<int>(fed.levelsGiven);
    outcome.lives = game.lives;
    outcome.swim = game.swim;
    return outcome;
}

}  // namespace

Playback playReplay(const Replay& replay, Board& board, GameState& game, GameInputs& inputs,
                    std::optional<WatchPace> pace) {
    inputs.playback = InputPlayback{};
    inputs.playback->levels = replay.levels;
    inputs.playback->pace = pace;
    board = wallBoard();
    decodeLevel(replay.startBoard, board);
    Playback playback;
    try {
        GameResult result = playGame(board, game, inputs);
        playback.end = result.end == GameEnd::WON ? PlaybackEnd::WON : PlaybackEnd::LOST;
        playback.outcome = outcomeOf(result, game);
    } catch (const PlatformQuit&) {
        if (!inputs.playback->ranOut) throw;
        playback.end = PlaybackEnd::KEYS_RAN_OUT;
        playback.outcome = unfinishedOutcome(game, *inputs.playback);
    }
    playback.keys = inputs.playback->keysGiven;
    return playback;
}

Playback playReplay(const Replay& replay, Board& board, GameState& game) {
    GameInputs inputs;
    return playReplay(replay, board, game, inputs);
}

namespace {

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string endWords(const Playback& playback) {
    if (playback.end == PlaybackEnd::KEYS_RAN_OUT) {
        return "unfinished (the keys ran out on level " + std::to_string(playback.outcome.levels) + ")";
    }
    return outcomeWords(playback.outcome.how);
}

std::string countedNumber(float count, const char* one, const char* many) {
    return numberTextTrimmed(count) + " " + (count == 1 ? one : many);
}

// The counters that differ between the two, as ", 3 lives, 0 charges", for each side.
std::string countersWords(const GameOutcome& side, const GameOutcome& other) {
    std::string words;
    if (side.lives != other.lives) words += ", " + countedNumber(side.lives, "life", "lives");
    if (side.swim != other.swim) words += ", " + countedNumber(side.swim, "charge", "charges");
    return words;
}

}  // namespace

bool sameOutcome(const GameOutcome& a, const GameOutcome& b) {
    return a.how == b.how && a.score == b.score && a.levels == b.levels && a.lives == b.lives && a.swim == b.swim;
}

std::string playbackWords(const Playback& playback, const Replay& replay) {
    const GameOutcome& played = playback.outcome;
    const GameOutcome& recorded = replay.outcome;
    std::string words = endWords(playback) + ", score " + numberTextTrimmed(played.score) + ", " +
                        counted(static_cast<std::size_t>(played.levels), "level", "levels") + ", " +
                        counted(playback.keys, "key", "keys") + countersWords(played, recorded);
    if (playback.end == PlaybackEnd::KEYS_RAN_OUT || !sameOutcome(played, recorded)) {
        words += "; recorded as " + outcomeWords(recorded.how) + ", score " + numberTextTrimmed(recorded.score) + ", " +
                 counted(static_cast<std::size_t>(recorded.levels), "level", "levels") +
                 countersWords(recorded, played);
    }
    return words;
}
