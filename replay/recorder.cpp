// The recording of a game from its inputs, and its save into a file or into a folder kept small.
#include "replay/recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "game/level_file.h"
#include "game/move_rules.h"
#include "kit/files.h"
#include "kit/program_error.h"
#include "kit/files_faults.h"
#include "kit/shown_text.h"
#include "platform/platform.h"
#include "scores/high_score_screen.h"

namespace {

// Names are written with at least this many digits and recognised with exactly this many.
constexpr int NUMBER_DIGITS = 6;

// "mm-dd-yyyy", the platform's date, as "yyyy-mm-dd".
std::string isoDate(const std::string& us) {
    // The year is taken from position 6, the month from 0 and the day from 3. A text of another
    // length is passed on unchanged.
    return us.size() == 10 ? us.substr(6, 4) + "-" + us.substr(0, 2) + "-" + us.substr(3, 2) : us;
}

void stampClock(Replay& replay) {
    replay.date = isoDate(platformDateText());
    replay.time = platformTimeText();
    // The colour below is worked out from this seed, so the seed must be set first.
    replay.drawSeed = static_cast<std::uint32_t>(platformSecondsOfDay());
    replay.drawColour = static_cast<std::uint8_t>(frameColour(replay.drawSeed));
}

std::string sixDigits(long number) {
    std::string digits = std::to_string(number);
    // 42 becomes "000042"; a number with more digits is left whole.
    return std::string(digits.size() < NUMBER_DIGITS ? NUMBER_DIGITS - digits.size() : 0, '0') + digits;
}

// The number of a recording's name, or nothing for a name that is none.
std::optional<long> recordingNumber(const std::string& name) {
    std::string prefix = RECORDING_PREFIX, extension = RECORDING_EXTENSION;
    // The length is compared first, so the substr calls below stay inside the name.
    // "GAME-000042.KSR" passes with its 5 + 6 + 4 characters.
    if (name.size() != prefix.size() + NUMBER_DIGITS + extension.size() || name.rfind(prefix, 0) != 0 ||
        name.substr(prefix.size() + NUMBER_DIGITS) != extension) {
        return std::nullopt;
    }
    std::string digits = name.substr(prefix.size(), NUMBER_DIGITS);
    // std::stol would also take a sign or leading blanks and throws on text without a number, so
    // anything but digits is turned away first.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stol(digits);
}

std::string recordingName(const std::string& folder, long number) {
    return folder + "/" + RECORDING_PREFIX + sixDigits(number) + RECORDING_EXTENSION;
}

// Reads just the head of each recording, enough to compare games without loading their keys. Files
// with other names are passed over, so thinOut never removes them.
std::vector<RecordingEntry> readEntries(const std::string& folder) {
    std::vector<RecordingEntry> entries;
    for (const std::string& name : listFilesWithExtension(RECORDING_EXTENSION, folder)) {
        std::optional<long> number = recordingNumber(name);
        if (!number) continue;
        RecordingEntry entry;
        entry.number = *number;
        std::optional<std::string> head = readFileHead(folder + "/" + name, REPLAY_HEAD_BYTES);
        // A recording whose head cannot be read or decoded still gets an entry, so that its number
        // counts among the last ones.
        entry.read = head && decodeReplayHead(*head, entry.head);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void thinOut(const std::string& folder) {
    std::vector<RecordingEntry> entries = readEntries(folder);
    std::vector<long> keep = recordingsToKeep(entries);
    for (const RecordingEntry& entry : entries) {
        // The binary search relies on recordingsToKeep returning its numbers in ascending order.
        if (!std::binary_search(keep.begin(), keep.end(), entry.number))
            removeFile(recordingName(folder, entry.number));
    }
}

void saveIntoFolder(const std::string& folder, const std::string& bytes) {
    makeFolderIfMissing(folder);
    // Held until the function returns, so that choosing the number, writing the file and thinning
    // out happen under one lock. The folder is made before it.
    FolderLock lock(folder);
    long next = 1;
    for (const std::string& name : listFilesWithExtension(RECORDING_EXTENSION, folder)) {
        std::optional<long> number = recordingNumber(name);
        // One past the highest number in use; gaps are not filled. With 3 and 7 present the next
        // is 8, and an empty folder starts at 1. Higher numbers therefore mean later games, which
        // recordingsToKeep relies on.
        if (number && *number >= next) next = *number + 1;
    }
    writeFileExactly(recordingName(folder, next), bytes);
    // Thinned out after the write, so the new recording is counted among the last ones.
    thinOut(folder);
}

// A recording is no part of the game: its failure must not end the program on the error screen.
template <typename Save>
void saveOrTell(const std::string& where, Save save) {
    try {
        save();
    } catch (const ProgramError& error) {
        std::string why = describeFileFault(error);
        std::fprintf(stderr, "kestrano: the game is not recorded into %s: %s\n", shownText(where).c_str(),
                     why.empty() ? "error" : why.c_str());
    }
}

// True when a is the better game of one level set.
bool better(const RecordingEntry& a, const RecordingEntry& b) {
    const GameOutcome &x = a.head.outcome, &y = b.head.outcome;
    // Each test decides only when the ones before it are equal. The number comes last, so of two
    // equal games the earlier one stays the best.
    if (x.score != y.score) return x.score > y.score;
    bool wonA = x.how == GameHow::WON, wonB = y.how == GameHow::WON;
    if (wonA != wonB) return wonA;
    if (x.levels != y.levels) return x.levels > y.levels;
    return a.number < b.number;
}

}  // namespace

GameRecording startRecording(const RecordTarget& target, const Board& board, GameInputs& inputs) {
    GameRecording recording{target, Replay{}};
    inputs.recording.reset();
    if (target.file.empty() && target.folder.empty()) return recording;
    recording.replay.startBoard = encodeLevel(board);
    inputs.recording = InputRecording{};
    return recording;
}

void finishRecording(GameRecording& recording, GameInputs& inputs, const GameResult& result, const GameState& game) {
    const RecordTarget& target = recording.target;
    std::optional<InputRecording> read = std::move(inputs.recording);
    inputs.recording.reset();
    if (!read || (target.file.empty() && target.folder.empty())) return;
    Replay& replay = recording.replay;
    replay.levels = std::move(read->levels);
    replay.programVersion = target.programVersion;
    replay.outcome = outcomeOf(result, game);
    stampClock(replay);
    std::string bytes = encodeReplay(replay);
    if (!target.file.empty()) saveOrTell(target.file, [&] { writeFileExactly(target.file, bytes); });
    if (!target.folder.empty()) saveOrTell(target.folder, [&] { saveIntoFolder(target.folder, bytes); });
}

GameOutcome outcomeOf(const GameResult& result, const GameState& game) {
    GameOutcome outcome;
    outcome.score = result.money;
    int level = static_cast<int>(std::nearbyint(game.level));  // the level the game ended on, or the missing one
    // A won game ends on the level that was missing, which was not played: a win at level 13
    // counts 12 levels, a loss at level 13 counts 13.
    outcome.levels = result.end == GameEnd::WON ? level - 1 : level;
    outcome.lives = game.lives;
    outcome.swim = game.swim;
    if (result.end == GameEnd::WON) {
        outcome.how = GameHow::WON;
        return outcome;
    }
    switch (brokenCounterLimit(game)) {
        case CounterLimitBroken::LIVES_LOW: outcome.how = GameHow::LOST_NO_LIFE; break;
        case CounterLimitBroken::LIVES_HIGH: outcome.how = GameHow::LOST_LIVES_OVER; break;
        case CounterLimitBroken::SWIM_LOW: outcome.how = GameHow::LOST_NO_CHARGE; break;
        case CounterLimitBroken::SWIM_HIGH: outcome.how = GameHow::LOST_CHARGES_OVER; break;
        // A lost game with no counter past its limits is taken as given up with ESC.
        case CounterLimitBroken::NONE: outcome.how = GameHow::LOST_ESC; break;
    }
    return outcome;
}

std::vector<long> recordingsToKeep(const std::vector<RecordingEntry>& entries) {
    std::vector<long> numbers;
    for (const RecordingEntry& entry : entries) numbers.push_back(entry.number);
    std::sort(numbers.begin(), numbers.end());
    // The minimum keeps the start inside the vector: of 130 recordings the last 100 are taken, of
    // 40 all 40.
    std::vector<long> keep(numbers.end() - std::min(numbers.size(), RECORDINGS_KEPT), numbers.end());
    std::map<std::string, const RecordingEntry*> best;
    for (const RecordingEntry& entry : entries) {
        if (!entry.read) continue;
        // A level set seen for the first time gets a null pointer here, which the next line fills.
        // The reference points into the map, so assigning to it changes the held best.
        const RecordingEntry*& held = best[entry.head.firstLevel];
        if (!held || better(entry, *held)) held = &entry;
    }
    for (const auto& set : best) keep.push_back(set.second->number);
    std::sort(keep.begin(), keep.end());
    // The best game of a set is often among the last ones too. Duplicates stand side by side after
    // the sort, which unique needs.
    keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
    return keep;
}
