// A game's key wait and level read: the keyboard and the folder, or a playback, and the recording of both.
#include "kit/game_inputs.h"

#include "kit/files.h"
#include "platform/platform.h"

namespace {

// The playback's next key, after the pace's wait; a key wait with none left ends the run.
std::string nextPlaybackKey(InputPlayback& playback) {
    const std::string* keys = playback.levelsGiven ? &playback.levels[playback.levelsGiven - 1].keys : nullptr;
    if (!keys || playback.at >= keys->size()) {
        playback.ranOut = true;
        throw PlatformQuit{};
    }
    if (playback.pace) waitForTheNextMove(*playback.pace);
    std::size_t length = (*keys)[playback.at] == '\0' ? 2 : 1;
    std::string key = keys->substr(playback.at, length);
    playback.at += length;
    ++playback.keysGiven;
    return key;
}

std::optional<std::string> nextPlaybackLevel(InputPlayback& playback) {
    if (playback.levelsGiven == playback.levels.size()) return std::nullopt;
    playback.at = 0;
    return playback.levels[playback.levelsGiven++].text;
}

}  // namespace

std::string waitForGameKey(GameInputs& inputs) {
    std::string key = inputs.playback ? nextPlaybackKey(*inputs.playback) : platformWaitKey();
    if (inputs.recording && !inputs.recording->levels.empty()) inputs.recording->levels.back().keys += key;
    return key;
}

std::optional<std::string> readLevelText(GameInputs& inputs, const std::string& name, std::size_t length) {
    std::optional<std::string> text = inputs.playback ? nextPlaybackLevel(*inputs.playback)
                                                      : readFileHead(name, length);
    if (text && text->size() < length) text.reset();
    if (text) text->resize(length);
    if (inputs.recording && text) inputs.recording->levels.push_back({*text, {}});
    return text;
}
