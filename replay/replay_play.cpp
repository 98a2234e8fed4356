// Plays a replay back through the read hooks: the game runs as it ran, fed with the replay's levels and keys.
#include "replay/replay_play.h"

#include <optional>
#include <string>

#include "game/game_play.h"
#include "game/level_file.h"
#include "kit/number_text.h"
#include "kit/read_hooks.h"
#include "replay/recorder.h"

namespace {

struct KeysRanOut {};

// The replay being played, and how far.
struct Feed {
    const Replay* replay = nullptr;
    std::size_t levelsGiven = 0;
    std::size_t at = 0;  // the next key of the level being played
    std::size_t keys = 0;
    void (*beforeKey)() = nullptr;
};

Feed feed;

std::optional<std::string> giveLevel(const std::string&) {
    if (feed.levelsGiven == feed.replay->levels.size()) return std::nullopt;
    feed.at = 0;
    return feed.replay->levels[feed.levelsGiven++].text;
}

std::string giveKey() {
    if (feed.levelsGiven == 0) throw KeysRanOut{};
    const std::string& keys = feed.replay->levels[feed.levelsGiven - 1].keys;
    if (feed.at >= keys.size()) throw KeysRanOut{};
    if (feed.beforeKey) feed.beforeKey();
    std::size_t length = keys[feed.at] == '\0' ? 2 : 1;
    std::string key = keys.substr(feed.at, length);
    feed.at += length;
    ++feed.keys;
    return key;
}

// The hooks of a playback, set while it lasts, whichever way it ends.
struct FeedHooks {
    FeedHooks() {
        readHooks().giveLevel = giveLevel;
        readHooks().giveKey = giveKey;
    }
    ~FeedHooks() {
        readHooks().giveLevel = nullptr;
        readHooks().giveKey = nullptr;
    }
    FeedHooks(const FeedHooks&) = delete;
    FeedHooks& operator=(const FeedHooks&) = delete;
};

GameOutcome unfinishedOutcome(const GameState& game) {
    GameOutcome outcome;
    outcome.score = game.money;
    outcome.levels = static_cast<int>(feed.levelsGiven);
    outcome.lives = game.lives;
    outcome.swim = game.swim;
    return outcome;
}

}  // namespace

Playback playReplay(const Replay& replay, Board& board, GameState& game, void (*beforeKey)()) {
    feed = Feed{&replay, 0, 0, 0, beforeKey};
    board = wallBoard();
    decodeLevel(replay.startBoard, board);
    FeedHooks hooks;
    Playback playback;
    try {
        GameResult result = playGame(board, game);
        playback.end = result.end == GameEnd::WON ? PlaybackEnd::WON : PlaybackEnd::LOST;
        playback.outcome = outcomeOf(result, game);
    } catch (const KeysRanOut&) {
        playback.end = PlaybackEnd::KEYS_RAN_OUT;
        playback.outcome = unfinishedOutcome(game);
    }
    playback.keys = feed.keys;
    return playback;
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

bool sameOutcome(const GameOutcome& a, const GameOutcome& b) {
    return a.how == b.how && a.score == b.score && a.levels == b.levels && a.lives == b.lives && a.swim == b.swim;
}

}  // namespace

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
