// The desktop start's game on POSIX systems: the program kestrano beside the start, told its options on its
// command line and its pictures' folder in KESTRANO_PICTURES.
#include <utility>
#include <vector>

#include "programs/desktop_game.h"

namespace {

const char* const GAME_PROGRAM = "kestrano";
const char* const PICTURES_VARIABLE = "KESTRANO_PICTURES";

std::vector<std::string> gameArguments(const GameOptions& options) {
    std::vector<std::string> arguments;
    if (!options.replay.empty()) arguments = {"--replay", options.replay};
    if (options.paceMs != WATCH_INTERVAL_DEFAULT_MS)
        arguments.insert(arguments.end(), {"--pace", std::to_string(options.paceMs)});
    if (!options.record.file.empty()) arguments.insert(arguments.end(), {"--record", options.record.file});
    if (!options.record.folder.empty()) arguments.insert(arguments.end(), {"--recordings", options.record.folder});
    return arguments;
}

}  // namespace

bool startGame(const DesktopFacts& facts, const GameStart& start, int& status, std::string& why) {
    std::vector<std::pair<std::string, std::string>> environment;
    if (!start.pictures.empty()) environment.emplace_back(PICTURES_VARIABLE, start.pictures);
    std::string game = facts.programFolder + "/" + GAME_PROGRAM;
    if (desktopRunProgram(game, gameArguments(start.options), environment, status, why)) return true;
    why = "cannot start " + game + ": " + why;
    return false;
}
