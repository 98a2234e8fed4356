// kestrano-level link: a level file, and a way through it, as a link that opens the level in the page.
#include <cstdio>

#include "game/level_check.h"
#include "game/level_file.h"
#include "game/moves.h"
#include "platform/headless/script.h"
#include "kit/shown_text.h"
#include "platform/keys/key_names.h"
#include "replay/level_link.h"
#include "programs/level_tool.h"

namespace {

// Prints a link made of a level file and, with --moves, a way that has been played through and
// wins. The level is read first, because readWay needs it: movesOfWords turns the file's words
// into directions, and wayFault plays them on that level. The option and way helpers return a
// reason, so nothing returned means success, the reverse of readWholeLevel. runLink answers a
// wrong command line with badCommand and a bad file with failed.
constexpr std::size_t MOVES_FILE_LIMIT = 1u << 20;  // far more words than the longest way a link holds

struct LinkOptions {
    std::string file;
    std::string movesFile;
    std::string base = defaultLinkBase();
};

// The arrow keys of kestrano-script's words; the reason when a word is no arrow key.
std::optional<std::string> movesOfWords(const std::string& words, std::vector<Direction>& moves) {
    ScriptParse script = parseScript(words);
    if (!script.ok) return script.error;
    for (const ScriptStep& step : script.steps) {
        // The script language can also ask for pictures, which have no place among a link's moves.
        if (!step.shotName.empty()) return "line " + std::to_string(step.line) + ": SHOT is no move";
        // One step can hold several keys, and each becomes a move of its own.
        for (const std::string& key : unpackKeys(step.keys)) {
            Direction d = directionOfKey(key);
            if (d == Direction::NONE) {
                return "line " + std::to_string(step.line) + ": " + keyNameForCode(key) + " is no arrow key";
            }
            moves.push_back(d);
        }
    }
    // Exactly LINK_MOVES_LIMIT moves still pass. The count is taken after all words are read, and
    // the size limit in readWay bounds how many there can be.
    if (moves.size() > LINK_MOVES_LIMIT) return "more than " + std::to_string(LINK_MOVES_LIMIT) + " moves";
    return std::nullopt;
}

const char* limitName(CounterLimitBroken limit) {
    switch (limit) {
        case CounterLimitBroken::LIVES_LOW: return "no life is left";
        case CounterLimitBroken::LIVES_HIGH: return "lives pass 999";
        case CounterLimitBroken::SWIM_LOW: return "water is entered without a charge";
        case CounterLimitBroken::SWIM_HIGH: return "charges pass 999";
        case CounterLimitBroken::NONE: break;
    }
    return "";
}

// Why the way does not win the level from its start, or nothing when it does.
std::optional<std::string> wayFault(const std::string& level, const std::vector<Direction>& moves) {
    WayCheck way = checkWay(level, moves);
    std::string at = std::to_string(way.keys);
    switch (way.verdict) {
        case WayVerdict::WINS: return std::nullopt;
        // Reaching the exit is not enough: the way must end there, so moves left over after it are
        // refused.
        case WayVerdict::PAST_EXIT: return "the way enters the exit at its move " + at + ", before its end";
        case WayVerdict::LOST: return "the way loses the level at its move " + at + ": " + limitName(way.limit);
        case WayVerdict::SHORT: break;
    }
    return "the way ends after " + at + " moves without reaching an exit";
}

int runSetLink(const std::string& file, const std::string& base) {
    std::string why;
    std::optional<LevelSet> set = readSetFile(file, why);
    if (!set) return failed(why);
    std::printf("%s#%s\n", base.c_str(), setLinkFragmentOf(*set).c_str());
    return STATUS_OK;
}

}  // namespace

std::optional<std::string> readWayFile(const std::string& path, const std::string& level,
                                       std::vector<Direction>& moves) {
    std::string why, name = shownText(path);
    std::optional<FileHead> text = readHead(path, MOVES_FILE_LIMIT + 1, why);
    if (!text) return why;
    if (text->size > MOVES_FILE_LIMIT) return name + ": over 1 MiB, longer than any way a link holds";
    if (std::optional<std::string> fault = movesOfWords(text->bytes, moves)) return name + ": " + *fault;
    if (std::optional<std::string> fault = wayFault(level, moves)) return name + ": " + *fault;
    return std::nullopt;
}

const CommandTable LINK_COMMAND = {
    .program = LEVEL_TOOL,
    .command = "link",
    .about =
        "a link that opens the level in the page: the level's 384 bytes, and with --moves the\n"
        "arrow keys of a way through it (kestrano-script's words, as solve prints them), in the\n"
        "link's part after \"#\". Given a level set file (SET.KSS), the link holds the whole set.",
    .options = {{.name = "--moves", .value = "FILE", .help = "the words of a way through the level"},
                {.name = "--base",
                 .value = "URL",
                 .help = "the page's address (the default is the one this build was given,\n"
                         "KESTRANO_PAGE_URL; without one the link is its part after \"#\" alone)"}},
    .arguments = {{.name = "FILE", .help = "the level file, or a level set file"}},
    .run = runLink,
};

int runLink(const CommandLine& line) {
    LinkOptions options{line.argument(0), line.text("--moves"), line.text("--base", defaultLinkBase())};
    if (std::optional<std::string> fault = baseFault("--base", options.base))
        return refuseCommandLine(LINK_COMMAND, *fault);
    if (isSetFile(options.file)) {
        if (!options.movesFile.empty())
            return refuseCommandLine(LINK_COMMAND, "--moves is for a level, not for a level set");
        return runSetLink(options.file, options.base);
    }
    std::string why;
    std::optional<std::string> level = readWholeLevel(options.file, why);
    if (!level) return failed(why);
    LevelLink link{*level, {}};
    if (!options.movesFile.empty()) {
        if (std::optional<std::string> fault = readWayFile(options.movesFile, *level, link.moves)) {
            return failed(*fault);
        }
    }
    std::printf("%s\n", levelLinkOf(options.base, link.level, link.moves).c_str());
    return STATUS_OK;
}
