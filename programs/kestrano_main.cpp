// The windowed program: opens the SDL platform, runs KESTRANO (or the watch of a replay) in it, and closes it again.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/shown_text.h"
#include "platform/sdl/sdl_platform.h"
#include "programs/game_options.h"
#include "programs/standard_options.h"
#include "replay/replay_file.h"
#include "shell/program.h"
#include "shell/replay_watch.h"

namespace {

constexpr int STATUS_USAGE = 2;

// The usage, with the game's options.
std::string usage() {
    return "usage: kestrano [--record FILE] [--recordings DIR]\n"
           "       kestrano --replay FILE [--pace MS]\n"
           "       kestrano --seed PACKDIR FOLDER\n"
           "       kestrano --help | --version\n"
           "\n"
           "KESTRANO, the maze game with its level editor, in a window. It reads its levels (LEVEL1.KSL,\n"
           "LEVEL2.KSL, ...) and keeps its high scores (KESTRANO.HIG) in the current folder.\n"
           "kestrano-launch seeds the player's data folder with the level pack and runs the game there.\n"
           "\n" +
           gameOptionsUsage() +
           "Without --record or --recordings, nothing is recorded. kestrano-level verify plays a replay back.\n"
           "--seed copies each level of PACKDIR that FOLDER lacks, in any letter case, into FOLDER (made\n"
           "when missing) and ends without a window; nothing in FOLDER is ever replaced or removed.\n";
}

// --seed: the folder seeded with the pack, or one line on stderr saying why not.
int seed(const char* pack, const char* folder) {
    std::string failure = seedFolder(pack, folder);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "kestrano: %s\n", failure.c_str());
    return 1;
}

// The program, or the watch of a replay, in the window.
int runInWindow(const GameOptions& options, const std::optional<Replay>& replay) {
    std::string error;
    if (!sdlPlatformOpen(error)) {
        std::fprintf(stderr, "kestrano: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    if (replay) {
        watchReplay(*replay, options.paceMs);
    } else {
        Program program;
        program.record = options.record;
        program.record.programVersion = KESTRANO_VERSION;
        status = runProgram(program);
    }
    sdlPlatformClose();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usageText = usage();
    if (answerStandardOption(argc, argv, "kestrano", usageText.c_str(), gameVersionNote().c_str())) return 0;
    if (argc > 1 && std::string(argv[1]) == "--seed") {
        if (argc == 4) return seed(argv[2], argv[3]);
        std::fprintf(stderr, "kestrano: --seed takes a PACKDIR and a FOLDER\n%s", usageText.c_str());
        return STATUS_USAGE;
    }
    GameOptions options;
    std::string refusal = parseGameOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!refusal.empty()) {
        std::fprintf(stderr, "kestrano: %s\n%s", shownText(refusal).c_str(), usageText.c_str());
        return STATUS_USAGE;
    }
    std::optional<Replay> replay;
    if (!options.replay.empty()) {
        std::string why;
        replay = loadReplayFile(options.replay, why);
        if (!replay) {
            std::fprintf(stderr, "kestrano: %s\n", why.c_str());
            return 1;
        }
    }
    return runInWindow(options, replay);
}
