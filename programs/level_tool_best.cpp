// kestrano-level best: each level of a set with its par and the best way a folder of recordings won it by.
#include <algorithm>
#include <cstdio>

#include "game/level_check.h"
#include "kit/shown_text.h"
#include "programs/level_tool.h"
#include "programs/tool_files.h"
#include "replay/level_ways.h"
#include "replay/replay_file.h"

namespace {

constexpr const char* RECORDING_EXTENSION = ".KSR";

struct BestOptions {
    std::string set;
    std::string recordings;
    std::string base = defaultLinkBase();
};

// The best way a level was won by, and the recording it comes from.
struct Best {
    RecordedWay way;
    std::string file;
};

// Fewer keys first, then more money; the first found of equals.
bool better(const RecordedWay& way, const std::optional<Best>& best) {
    if (!best) return true;
    if (way.moves.size() != best->way.moves.size()) return way.moves.size() < best->way.moves.size();
    return way.money > best->way.money;
}

// The recordings of the folder, in the order of their names; a line on stderr for each that cannot be read.
std::vector<std::pair<std::string, Replay>> recordingsOf(const std::string& folder) {
    std::vector<std::pair<std::string, Replay>> replays;
    for (const std::string& name : listFilesWithExtension(RECORDING_EXTENSION, folder)) {
        std::string why;
        std::optional<Replay> replay = loadReplayFile(folder + "/" + name, why);
        if (replay) replays.emplace_back(name, std::move(*replay));
        else std::fprintf(stderr, "kestrano-level: %s, left out\n", why.c_str());
    }
    return replays;
}

// For each level of the set, the best way the recordings won it by.
std::vector<std::optional<Best>> bestWays(const LevelSet& set,
                                          const std::vector<std::pair<std::string, Replay>>& replays) {
    std::vector<std::optional<Best>> best(set.levels.size());
    for (const auto& [file, replay] : replays) {
        for (const ReplayLevel& played : replay.levels) {
            for (std::size_t n = 0; n < set.levels.size(); ++n) {
                if (played.text != set.levels[n].level) continue;
                std::optional<RecordedWay> way = wonWayOf(played);
                if (way && better(*way, best[n])) best[n] = Best{*way, file};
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

std::string levelLine(std::size_t n, const SetLevel& level, const std::optional<Best>& best, const std::string& base) {
    std::string line = "level " + std::to_string(n + 1);
    if (!level.name.empty()) line += " \"" + level.name + "\"";
    line += ": " + parWords(checkLevel(level.level)) + "; ";
    if (!best) return line + "not won in the recordings";
    return line + "best " + std::to_string(best->way.moves.size()) + " keys, money " +
           std::to_string(static_cast<long>(best->way.money)) + " (" + shownText(best->file) + ") " +
           levelLinkOf(base, level.level, best->way.moves);
}

}  // namespace

const CommandTable BEST_COMMAND = {
    .program = LEVEL_TOOL,
    .command = "best",
    .about =
        "for each level of a set (a set file or a folder): its par, the fewest keys that win it\n"
        "from its start as check finds them, and the best way the recordings (*.KSR) of the\n"
        "folder RECORDINGS won it by, the fewest keys and then the most money, with its link.",
    .options = {{.name = "--base", .value = "URL", .help = "the page's address, as for link"}},
    .arguments = {{.name = "SET", .help = "a level set file, or a folder of levels"},
                  {.name = "RECORDINGS", .help = "the folder of recorded games"}},
    .run = runBest,
};

int runBest(const CommandLine& line) {
    BestOptions options{line.argument(0), line.argument(1), line.text("--base", defaultLinkBase())};
    if (std::optional<std::string> fault = baseFault("--base", options.base))
        return refuseCommandLine(BEST_COMMAND, *fault);
    std::string why;
    std::optional<LevelSet> set = readSetOrFolder(options.set, why);
    if (!set) return failed(why);
    std::vector<std::pair<std::string, Replay>> replays;
    why = fileStepFailure([&] { replays = recordingsOf(options.recordings); });
    if (!why.empty()) return failed("the recordings are not listed: " + why);
    std::vector<std::optional<Best>> best = bestWays(*set, replays);
    for (std::size_t n = 0; n < set->levels.size(); ++n) {
        std::printf("%s\n", levelLine(n, set->levels[n], best[n], options.base).c_str());
    }
    return STATUS_OK;
}
