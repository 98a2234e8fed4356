// The game's own options: --record, --recordings, --replay and --pace, each taken once, each with its value.
#include "programs/game_options.h"

#include <set>

namespace {

// Digits only, at most four, so std::stoi can neither throw nor overflow, and a sign or a space is
// refused. `ms` is set before the range is checked, so it may have changed even when the answer is
// false.
bool parsePace(const std::string& text, int& ms) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    ms = std::stoi(text);
    return ms >= WATCH_INTERVAL_MIN_MS && ms <= WATCH_INTERVAL_MAX_MS;
}

// Takes one option and its value; false when it is none the game takes.
bool takeOption(const std::string& arg, const std::string& value, GameOptions& options) {
    // An empty value is refused here, which lets an empty string elsewhere mean that the option
    // was not given.
    if (value.empty()) return false;
    if (arg == "--record") options.record.file = value;
    else if (arg == "--recordings") options.record.folder = value;
    else if (arg == "--replay") options.replay = value;
    else if (arg == "--pace") return parsePace(value, options.paceMs);
    else return false;
    return true;
}

}  // namespace

std::string gameOptionsUsage() {
    return "--record FILE     each game is saved as a replay in FILE, the last game replacing the one before\n"
           "--recordings DIR  each game is saved as a replay of its own in DIR, made when missing; DIR keeps\n"
           "                  the last " +
           std::to_string(RECORDINGS_KEPT) +
           " games and the best game of each level set\n"
           "--replay FILE     shows the replay's game as it was played, a move every " +
           std::to_string(WATCH_INTERVAL_DEFAULT_MS) +
           " ms (--pace MS\n"
           "                  sets another), then ends; nothing is read or written in the folder.\n"
           "                  Space or P pauses, Right or . steps, + or Up is faster, - or Down slower,\n"
           "                  ESC or Q leaves.\n";
}

bool recordsGames(const GameOptions& options) {
    return !options.record.file.empty() || !options.record.folder.empty();
}

// Arguments are read in pairs and OPTIONS is filled along the way, so it may be partly set when a
// reason is returned. An option without a value at the end gets "" and is refused.
std::string parseGameOptions(const std::vector<std::string>& args, GameOptions& options) {
    std::set<std::string> taken;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        std::string value = i + 1 < args.size() ? args[i + 1] : "";
        if (taken.count(args[i])) return args[i] + " is given twice";
        // A bad pace ends here too: --pace abc gives "unknown argument --pace abc".
        if (!takeOption(args[i], value, options))
            return "unknown argument " + args[i] + (value.empty() ? "" : " " + value);
        taken.insert(args[i]);
    }
    // paceMs has a default, so only `taken` can tell whether --pace was given.
    bool paced = taken.count("--pace") > 0;
    if (!options.replay.empty() && recordsGames(options))
        return "--replay records nothing; it takes no --record or --recordings";
    if (paced && options.replay.empty()) return "--pace goes with --replay";
    return "";
}
