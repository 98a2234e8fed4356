// The windowed program: opens the SDL platform, runs KESTRANO in it, and closes it again.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/shown_text.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/check_screen.h"
#include "shell/program.h"
#include "programs/standard_options.h"

namespace {

constexpr int STATUS_USAGE = 2;

const char* const USAGE =
    "usage: kestrano [--record FILE] [--recordings DIR]\n"
    "       kestrano --seed PACKDIR FOLDER\n"
    "       kestrano --help | --version\n"
    "\n"
    "KESTRANO, the maze game with its level editor, in a window. It reads its levels (LEVEL1.KSL,\n"
    "LEVEL2.KSL, ...) and keeps its high scores (KESTRANO.HIG) in the current folder.\n"
    "kestrano-launch seeds the player's data folder with the level pack and runs the game there.\n"
    "\n"
    "--record FILE     each game is saved as a replay in FILE, the last game replacing the one before\n"
    "--recordings DIR  each game is saved as a replay of its own in DIR, made when missing; DIR keeps\n"
    "                  the last 100 games and the best game of each level set\n"
    "Without either, nothing is recorded. kestrano-level verify plays a replay back.\n"
    "--seed copies each level of PACKDIR that FOLDER lacks, in any letter case, into FOLDER (made\n"
    "when missing) and ends without a window; nothing in FOLDER is ever replaced or removed.\n";

// --seed: the folder seeded with the pack, or one line on stderr saying why not.
int seed(const char* pack, const char* folder) {
    std::string failure = seedFolder(pack, folder);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "kestrano: %s\n", failure.c_str());
    return 1;
}

// What the command line asks for.
struct Options {
    RecordTarget record;
};

// The options; the reason when the command line is none the program takes.
std::string parseOptions(const std::vector<std::string>& args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size() && !args[i + 1].empty();
        if (arg == "--record" && hasValue && options.record.file.empty()) {
            options.record.file = args[++i];
        } else if (arg == "--recordings" && hasValue && options.record.folder.empty()) {
            options.record.folder = args[++i];
        } else {
            return "unknown argument " + arg;
        }
    }
    return "";
}

// The check screen's version is the DOS program's; --version tells both, so neither reads as a mistake.
const std::string VERSION_NOTE = std::string("The check screen shows \"Version ") + CHECK_SCREEN_VERSION +
                                 "\", the version text of the DOS original, kept as it was.\n";

}  // namespace

int main(int argc, char** argv) {
    if (answerStandardOption(argc, argv, "kestrano", USAGE, VERSION_NOTE.c_str())) return 0;
    if (argc > 1 && std::string(argv[1]) == "--seed") {
        if (argc == 4) return seed(argv[2], argv[3]);
        std::fprintf(stderr, "kestrano: --seed takes a PACKDIR and a FOLDER\n%s", USAGE);
        return STATUS_USAGE;
    }
    Options options;
    std::string refusal = parseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!refusal.empty()) {
        std::fprintf(stderr, "kestrano: %s\n%s", shownText(refusal).c_str(), USAGE);
        return STATUS_USAGE;
    }
    std::string error;
    if (!sdlPlatformOpen(error)) {
        std::fprintf(stderr, "kestrano: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    Program program;
    program.record = options.record;
    program.record.programVersion = KESTRANO_VERSION;
    int status = runProgram(program);
    sdlPlatformClose();
    return status;
}
