// kestrano-level best: each level of a set with its par and the best way a folder of recordings won it by.
#include <cstdio>

#include "kit/shown_text.h"
#include "programs/level_tool.h"
#include "programs/tool_files.h"
#include "replay/level_best.h"

namespace {

struct BestOptions {
    std::string set;
    std::string recordings;
    std::string base = defaultLinkBase();
};

// The recordings of the folder; a line on stderr for each that cannot be read.
std::vector<NamedReplay> recordingsOf(const std::string& folder) {
    std::vector<std::string> unread;
    std::vector<NamedReplay> replays = recordingsIn(folder, unread);
    for (const std::string& why : unread) std::fprintf(stderr, "kestrano-level: %s, left out\n", why.c_str());
    return replays;
}

std::string levelLine(std::size_t n, const SetLevel& level, const std::optional<BestWay>& best,
                      const std::string& base) {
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
    std::vector<NamedReplay> replays;
    why = fileStepFailure([&] { replays = recordingsOf(options.recordings); });
    if (!why.empty()) return failed("the recordings are not listed: " + why);
    std::vector<std::string> levels;
    for (const SetLevel& level : set->levels) levels.push_back(level.level);
    std::vector<std::optional<BestWay>> best = bestWaysOf(levels, replays);
    for (std::size_t n = 0; n < set->levels.size(); ++n) {
        std::printf("%s\n", levelLine(n, set->levels[n], best[n], options.base).c_str());
    }
    return STATUS_OK;
}
