// The page's par and best (platform/web/page/par_best.js): kestrano-level best's search over a folder of levels and
// a folder of recordings that the page writes into the instance, one level at a time.
#include <map>
#include <string>
#include <vector>

#include "game/level_file.h"
#include "kit/files_faults.h"
#include "kit/program_error.h"
#include "replay/level_best.h"
#include "replay/level_link.h"
#include "replay/level_set.h"

namespace {

// The levels of the folder last read, and the best way the recordings won each by.
std::vector<std::string> levels;
std::vector<std::optional<BestWay>> best;
std::string message;
std::map<std::string, std::string> pars;  // each level's par in words, once found: the search takes a while

}  // namespace

extern "C" {

// Reads the levels of the folder `levelFolder` as the game plays them (LEVEL1.KSL, LEVEL2.KSL, ...) and the
// recordings of `recordingFolder`: the number of levels, or -1 when a folder cannot be read (webBestMessage says
// why). Until the next read, webBestWay and webLevelPar tell of each level.
int webReadBest(const char* levelFolder, const char* recordingFolder) {
    try {
        levels = folderLevelTexts(levelFolder, SET_LEVELS_LIMIT);
        std::vector<std::string> unread;  // a recording that cannot be read is left out, as kestrano-level best does
        best = bestWaysOf(levels, recordingsIn(recordingFolder, unread));
        return static_cast<int>(levels.size());
    } catch (const ProgramError& error) {
        levels.clear();
        best.clear();
        message = describeFileFault(error);
        return -1;
    }
}

// Why the folders last read could not be.
const char* webBestMessage() {
    return message.c_str();
}

// The best way of level `n` (1 first): its keys, its money and the part after "#" of its link, between blanks;
// "" when the recordings did not win it. It lasts until the next call.
const char* webBestWay(int n) {
    static std::string line;
    line.clear();
    if (n < 1 || static_cast<std::size_t>(n) > best.size() || !best[n - 1]) return line.c_str();
    const BestWay& way = *best[n - 1];
    line = std::to_string(way.way.moves.size()) + " " + std::to_string(static_cast<long>(way.way.money)) + " " +
           linkFragmentOf(LevelLink{levels[n - 1], way.way.moves});
    return line.c_str();
}

// The par of level `n` in words, as kestrano-level best gives it: the level check's search, within its budget,
// made once for each level.
const char* webLevelPar(int n) {
    static const std::string none;
    if (n < 1 || static_cast<std::size_t>(n) > levels.size()) return none.c_str();
    const std::string& level = levels[n - 1];
    auto known = pars.find(level);
    if (known == pars.end()) known = pars.emplace(level, parWords(checkLevel(level))).first;
    return known->second.c_str();
}
}
