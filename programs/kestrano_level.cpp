// kestrano-level: checks level files, finds the fewest keys through a level, and draws a level as a picture.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/level_check.h"
#include "game/level_file.h"
#include "kit/shown_text.h"
#include "platform/pictures/screen_image.h"
#include "programs/level_tool.h"
#include "programs/standard_options.h"
#include "programs/tool_files.h"

namespace {

// clang-format off
const std::string HELP = std::string(LEVEL_TOOL_USAGE) +
    "\n"
    "check   one line per file: its size and whether it is a level, its start squares and exits,\n"
    "        the money on the board, characters that are no tile characters, and whether an exit\n"
    "        can be reached from the start with 1 life and no swimming charge (yes with the\n"
    "        fewest keys, no, or unknown when the search passes its budget of states).\n"
    "        Exit status 0 when every file is a level that can be won, else 1.\n"
    "solve   the fewest arrow keys from the start to an exit, as words for kestrano-script,\n"
    "        for the level entered with N lives (1 to 999, default 1) and N swimming charges\n"
    "        (0 to 999, default 0). Exit status 1 with the reason when there is no way.\n"
    "render  the board as the game draws it, 640 x 448 pixels, as a PNG picture.\n"
    "link    a link that opens the level in the page: the level's 384 bytes, and with --moves the\n"
    "        arrow keys of a way through it (kestrano-script's words, as solve prints them), in the\n"
    "        link's part after \"#\". --base gives the page's address (the default is the one this\n"
    "        build was given, KESTRANO_PAGE_URL; without one the link is that part alone).\n"
    "        Given a level set file (SET.KSS), the link holds the whole set.\n"
    "set     a level set file of DIR's LEVEL1.KSL, LEVEL2.KSL, ... up to the first missing one: its\n"
    "        title (--title, default the folder's name), its author (--author) and a name for each\n"
    "        level from DIR's NAMES.TXT (line n names level n; an empty line, no name).\n"
    "verify  plays a replay (kestrano --record) back without a window: one line with how its game\n"
    "        ends, its score, its levels and its keys. Exit status 0 for a won game, 1 for any\n"
    "        other, 2 for a file that is no replay this program reads.\n"
    "best    for each level of a set (a set file or a folder): its par, the fewest keys that win it\n"
    "        from its start as check finds them, and the best way the recordings (*.KSR) of the\n"
    "        folder RECORDINGS won it by, the fewest keys and then the most money, with its link.\n"
    "gallery a static folder OUT of the levels of DIR or of a set file: index.html with the set's\n"
    "        title and author, a link to play the whole set and one to the game page, each level's\n"
    "        picture, name, par and links to play it and watch its shortest way and the author's\n"
    "        (NAME.WAY beside NAME.KSL, or in --ways DIR); a page for each level with its preview\n"
    "        tags (--site: the gallery's own address); the level files. It replaces only files it\n"
    "        wrote itself (--force: any) and refuses an OUT inside DIR or DIR inside OUT.\n";
// clang-format on

int runCheck(const std::vector<std::string>& files) {
    if (files.empty()) return badCommand("check needs at least one FILE");
    int status = STATUS_OK;
    for (const std::string& file : files) {
        std::string why;
        std::optional<FileHead> head = readLevel(file, why);
        if (!head) {
            std::printf("%s\n", why.c_str());
            status = STATUS_FAILED;
            continue;
        }
        LevelCheck check = checkLevel(head->bytes);
        check.size = head->size;
        std::printf("%s\n", checkLine(shownText(file), check).c_str());
        if (!levelWinnable(check)) status = STATUS_FAILED;
    }
    return status;
}

// A whole number from `low` to `high`.
bool parseCounter(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return value >= low && value <= high;
}

struct SolveOptions {
    std::string file;
    int lives = 1;
    int swim = 0;
};

std::optional<std::string> parseSolveOptions(const std::vector<std::string>& args, SolveOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size();
        if (arg == "--lives") {
            if (!hasValue || !parseCounter(args[++i], 1, 999, options.lives)) {
                return "--lives takes a number from 1 to 999";
            }
        } else if (arg == "--swim") {
            if (!hasValue || !parseCounter(args[++i], 0, 999, options.swim)) {
                return "--swim takes a number from 0 to 999";
            }
        } else if (options.file.empty() && arg.rfind("--", 0) != 0) {
            options.file = arg;
        } else {
            return "solve does not know '" + arg + "'";
        }
    }
    if (options.file.empty()) return std::string("solve needs a FILE");
    return std::nullopt;
}

std::string noWayReason(const std::string& file, const LevelCheck& check) {
    if (!check.isLevel) return file + ": no level (" + std::to_string(check.size) + " bytes, a level file holds 384)";
    if (check.search.verdict == SearchVerdict::OVER_BUDGET) {
        return file + ": unknown, the search passed its budget of " + std::to_string(SEARCH_STATE_BUDGET) + " states";
    }
    if (check.exits == 0) return file + ": no way to an exit, the level has none";
    return file + ": no way to an exit";
}

int runSolve(const std::vector<std::string>& args) {
    SolveOptions options;
    if (std::optional<std::string> error = parseSolveOptions(args, options)) return badCommand(*error);
    std::string why;
    std::optional<FileHead> head = readLevel(options.file, why);
    if (!head) return failed(why);
    LevelCheck check = checkLevel(head->bytes, static_cast<float>(options.lives), static_cast<float>(options.swim));
    if (!levelWinnable(check)) return failed(noWayReason(shownText(options.file), check));
    std::printf("%s\n", keyWords(check.search.keys).c_str());
    return STATUS_OK;
}

int runRender(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        return badCommand("render takes FILE and OUT.png, here " + std::to_string(args.size()) + " given");
    }
    std::string why;
    std::optional<std::string> level = readWholeLevel(args[0], why);
    if (!level) return failed(why);
    why = savePngFile(args[1], boardImage(*level));
    return why.empty() ? STATUS_OK : failed("the picture is not written: " + why);
}

}  // namespace

int main(int argc, char** argv) {
    if (answerStandardOption(argc, argv, "kestrano-level", HELP.c_str())) return STATUS_OK;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return badCommand("a command is missing: " + std::string(LEVEL_TOOL_COMMANDS));
    std::string command = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "-h" && rest.empty()) {
        std::fputs(HELP.c_str(), stdout);
        return STATUS_OK;
    }
    if (command == "check") return runCheck(rest);
    if (command == "solve") return runSolve(rest);
    if (command == "render") return runRender(rest);
    if (command == "link") return runLink(rest);
    if (command == "set") return runSet(rest);
    if (command == "verify") return runVerify(rest);
    if (command == "best") return runBest(rest);
    if (command == "gallery") return runGallery(rest);
    if (command == "--help" || command == "--version") return badCommand(command + " takes no other argument");
    return badCommand("unknown command '" + command + "': " + LEVEL_TOOL_COMMANDS);
}
