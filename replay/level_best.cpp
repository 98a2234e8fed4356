// Finds each level's best recorded way among a folder of recorded games, and says a level's par.
#include "replay/level_best.h"

#include "kit/files.h"
#include "replay/recorder.h"

namespace {

// Fewer keys first, then more money; the first found of equals.
bool better(const RecordedWay& way, const std::optional<BestWay>& best) {
    if (!best) return true;
    if (way.moves.size() != best->way.moves.size()) return way.moves.size() < best->way.moves.size();
    return way.money > best->way.money;
}

}  // namespace

std::vector<NamedReplay> recordingsIn(const std::string& folder, std::vector<std::string>& unread) {
    std::vector<NamedReplay> replays;
    for (const std::string& name : listFilesWithExtension(RECORDING_EXTENSION, folder)) {
        std::string why;
        std::optional<Replay> replay = loadReplayFile(folder + "/" + name, why);
        if (replay) replays.push_back({name, std::move(*replay)});
        else unread.push_back(why);
    }
    return replays;
}

std::vector<std::optional<BestWay>> bestWaysOf(const std::vector<std::string>& levels,
                                               const std::vector<NamedReplay>& replays) {
    std::vector<std::optional<BestWay>> best(levels.size());
    for (const NamedReplay& named : replays) {
        for (const ReplayLevel& played : named.replay.levels) {
            for (std::size_t n = 0; n < levels.size(); ++n) {
                if (played.text != levels[n]) continue;
                std::optional<RecordedWay> way = wonWayOf(played);
                if (way && better(*way, best[n])) best[n] = BestWay{*way, named.file};
            }
        }
    }
    return best;
}

std::string parWords(const LevelCheck& check) {
    switch (check.search.verdict) {
        case SearchVerdict::WON: return "par " + std::to_string(check.search.keys.size()) + " keys";
        case SearchVerdict::NO_WAY: return "no par (it cannot be won from its start)";
        case SearchVerdict::OVER_BUDGET: break;
    }
    return "par unknown (the search passed its budget)";
}
