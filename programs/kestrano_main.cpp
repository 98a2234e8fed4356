// The windowed program: opens the SDL platform, runs KESTRANO in it, and closes it again.
#include <cstdio>
#include <string>

#include "kit/files.h"
#include "kit/shown_text.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/program.h"
#include "programs/standard_options.h"

namespace {

constexpr int STATUS_USAGE = 2;

const char* const USAGE =
    "usage: kestrano\n"
    "       kestrano --seed PACKDIR FOLDER\n"
    "       kestrano --help | --version\n"
    "\n"
    "KESTRANO, the maze game with its level editor, in a window. It reads its levels (LEVEL1.KSL,\n"
    "LEVEL2.KSL, ...) and keeps its high scores (KESTRANO.HIG) in the current folder.\n"
    "--seed copies each level of PACKDIR that FOLDER lacks, in any letter case, into FOLDER (made\n"
    "when missing) and ends without a window; nothing in FOLDER is ever replaced or removed.\n"
    "kestrano-launch seeds the player's data folder so and runs the game there.\n";

// --seed: the folder seeded with the pack, or one line on stderr saying why not.
int seed(const char* pack, const char* folder) {
    std::string failure = seedFolder(pack, folder);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "kestrano: %s\n", failure.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (answerStandardOption(argc, argv, "kestrano", USAGE, gameVersionNote().c_str())) return 0;
    if (argc > 1 && std::string(argv[1]) == "--seed") {
        if (argc == 4) return seed(argv[2], argv[3]);
        std::fprintf(stderr, "kestrano: --seed takes a PACKDIR and a FOLDER\n%s", USAGE);
        return STATUS_USAGE;
    }
    if (argc > 1) {
        std::fprintf(stderr, "kestrano: unknown argument %s\n%s", shownText(argv[1]).c_str(), USAGE);
        return STATUS_USAGE;
    }
    std::string error;
    if (!sdlPlatformOpen(error)) {
        std::fprintf(stderr, "kestrano: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    Program program;
    int status = runProgram(program);
    sdlPlatformClose();
    return status;
}
