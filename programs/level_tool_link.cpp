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

constexpr std::size_t MOVES_FILE_LIMIT = 1u << 20;  // far more words than the longest way a link holds

struct LinkOptions {
    std::string file;
    std::string movesFile;
    std::string base = defaultLinkBase();
};

std::optional<std::string> parseLinkOptions(const std::vector<std::string>& args, LinkOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size();
        if (arg == "--moves" && hasValue) {
            options.movesFile = args[++i];
        } else if (arg == "--base" && hasValue) {
            options.base = args[++i];
            if (std::optional<std::string> fault = baseFault(options.base)) return fault;
        } else if (options.file.empty() && arg.rfind("--", 0) != 0) {
            options.file = arg;
        } else {
            return "link does not know '" + arg + "'" +
                   (hasValue || arg.rfind("--", 0) != 0 ? "" : " without its value");
        }
    }
    if (options.file.empty()) return std::string("link needs a FILE");
    return std::nullopt;
}

// The arrow keys of kestrano-script's words; the reason when a word is no arrow key.
std::optional<std::string> movesOfWords(const std::string& words, std::vector<Direction>& moves) {
    ScriptParse script = parseScript(words);
    if (!script.ok) return script.error;
    for (const ScriptStep& step : script.steps) {
        if (!step.shotName.empty()) return "line " + std::to_string(step.line) + ": SHOT is no move";
        for (const std::string& key : unpackKeys(step.keys)) {
            Direction d = directionOfKey(key);
            if (d == Direction::NONE) {
                return "line " + std::to_string(step.line) + ": " + keyNameForCode(key) + " is no arrow key";
            }
            moves.push_back(d);
        }
    }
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
        case WayVerdict::PAST_EXIT: return "the way enters the exit at its move " + at + ", before its end";
        case WayVerdict::LOST: return "the way loses the level at its move " + at + ": " + limitName(way.limit);
        case WayVerdict::SHORT: break;
    }
    return "the way ends after " + at + " moves without reaching an exit";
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

namespace {

int runSetLink(const LinkOptions& options) {
    if (!options.movesFile.empty()) return badCommand("--moves is for a level, not for a level set");
    std::string why;
    std::optional<LevelSet> set = readSetFile(options.file, why);
    if (!set) return failed(why);
    std::printf("%s#%s\n", options.base.c_str(), setLinkFragmentOf(*set).c_str());
    return STATUS_OK;
}

}  // namespace

int runLink(const std::vector<std::string>& args) {
    LinkOptions options;
    if (std::optional<std::string> error = parseLinkOptions(args, options)) return badCommand(*error);
    if (isSetFile(options.file)) return runSetLink(options);
    std::string why;
    std::optional<std::string> level = readWholeLevel(options.file, why);
    if (!level) return failed(why);
    LevelLink link{*level, {}};
    if (!options.movesFile.empty()) {
        if (std::optional<std::string> fault = readWayFile(options.movesFile, *level, link.moves))
            return failed(*fault);
    }
    std::printf("%s\n", levelLinkOf(options.base, link.level, link.moves).c_str());
    return STATUS_OK;
}
