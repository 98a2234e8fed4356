// kestrano-level: checks level files, finds the fewest keys through a level, and draws a level as a picture.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "game/level_check.h"
#include "game/level_file.h"
#include "kit/shown_text.h"
#include "platform/pictures/screen_image.h"
#include "programs/level_tool.h"
#include "programs/tool_files.h"

namespace {

int runCheck(const CommandLine& line) {
    int status = STATUS_OK;
    for (const std::string& file : line.arguments) {
        std::string why;
        std::optional<FileHead> head = readLevel(file, why);
        if (!head) {
            status = failed(why);
            continue;
        }
        LevelCheck check = checkLevel(head->bytes);
        check.size = head->size;
        std::printf("%s\n", checkLine(shownText(file), check).c_str());
        if (!levelWinnable(check)) status = STATUS_FAILED;
    }
    return status;
}

std::string noWayReason(const std::string& file, const LevelCheck& check) {
    if (!check.isLevel) return file + ": " + noLevelWords(check.size);
    if (check.search.verdict == SearchVerdict::OVER_BUDGET) {
        return file + ": unknown, the search passed its budget of " + std::to_string(SEARCH_STATE_BUDGET) + " states";
    }
    if (check.exits == 0) return file + ": no way to an exit, the level has none";
    return file + ": no way to an exit";
}

int runSolve(const CommandLine& line) {
    std::string file = line.argument(0), why;
    std::optional<FileHead> head = readLevel(file, why);
    if (!head) return failed(why);
    float lives = static_cast<float>(line.number("--lives", 1)), swim = static_cast<float>(line.number("--swim", 0));
    LevelCheck check = checkLevel(head->bytes, lives, swim);
    if (!levelWinnable(check)) return failed(noWayReason(shownText(file), check));
    std::printf("%s\n", keyWords(check.search.keys).c_str());
    return STATUS_OK;
}

int runRender(const CommandLine& line) {
    std::string why;
    std::optional<std::string> level = readWholeLevel(line.argument(0), why);
    if (!level) return failed(why);
    why = savePngFile(line.argument(1), boardImage(*level));
    return why.empty() ? STATUS_OK : failed("the picture is not written: " + why);
}

const CommandTable CHECK = {
    .program = LEVEL_TOOL,
    .command = "check",
    .about =
        "one line per file: its size and whether it is a level, its start squares and exits,\n"
        "the money on the board, characters that are no tile characters, and whether an exit\n"
        "can be reached from the start with 1 life and no swimming charge (yes with the\n"
        "fewest keys, no, or unknown when the search passes its budget of states).\n"
        "Exit status 0 when every file is a level that can be won, else 1.",
    .arguments = {{.name = "FILE", .help = "a level file", .count = ArgumentRow::Count::MANY}},
    .run = runCheck,
};

const CommandTable SOLVE = {
    .program = LEVEL_TOOL,
    .command = "solve",
    .about =
        "the fewest arrow keys from the start to an exit, as words for kestrano-script,\n"
        "for the level entered with N lives and N swimming charges.\n"
        "Exit status 1 with the reason when there is no way.",
    .options = {{.name = "--lives",
                 .value = "N",
                 .help = "the lives the level is entered with (default 1)",
                 .range = NumberRange{1, 999}},
                {.name = "--swim",
                 .value = "N",
                 .help = "the swimming charges it is entered with (default 0)",
                 .range = NumberRange{0, 999}}},
    .arguments = {{.name = "FILE", .help = "the level file"}},
    .run = runSolve,
};

const CommandTable RENDER = {
    .program = LEVEL_TOOL,
    .command = "render",
    .about = "the board as the game draws it, 640 x 448 pixels, as a PNG picture.",
    .arguments = {{.name = "FILE", .help = "the level file"}, {.name = "OUT.png", .help = "the picture written"}},
    .run = runRender,
};

const CommandTable LEVEL_TOOL_TABLE = {
    .program = LEVEL_TOOL,
    .about =
        "Checks level files, finds the fewest keys through a level, draws a level as a picture,\n"
        "links a level or a level set to the page, makes a level set of a folder, plays a replay\n"
        "back, tells each level's par and best way, and makes a gallery of levels.\n"
        "kestrano-level COMMAND --help tells a command's options.",
    .commands = {&CHECK, &SOLVE, &RENDER, &LINK_COMMAND, &SET_COMMAND, &VERIFY_COMMAND, &BEST_COMMAND,
                 &GALLERY_COMMAND},
};

}  // namespace

int main(int argc, char** argv) {
    CommandReading reading = readCommandLine(LEVEL_TOOL_TABLE, argc, argv);
    if (!reading.run) return endReading(reading);
    return reading.table->run(reading.line);
}
