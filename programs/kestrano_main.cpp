// The windowed program: opens the SDL platform, runs KESTRANO (or the watch of a replay) in it, and closes it again.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/shown_text.h"
#include "platform/sdl/sdl_platform.h"
#include "programs/game_options.h"
#include "replay/replay_file.h"
#include "shell/program.h"
#include "shell/replay_watch.h"

namespace {

// The game's table: its own options and the launcher's seeding of the data folder.
const CommandTable& gameTable() {
    static const std::string versionNote = gameVersionNote();
    static const CommandTable table = {
        .program = "kestrano",
        .usage = {"[--record FILE] [--recordings DIR]", "--replay FILE [--pace MS]", "--seed PACKDIR FOLDER"},
        .about =
            "KESTRANO, the maze game with its level editor, in a window. It reads its levels (LEVEL1.KSL,\n"
            "LEVEL2.KSL, ...) and keeps its high scores (KESTRANO.HIG) in the current folder.\n"
            "kestrano-launch seeds the player's data folder with the level pack and runs the game there.",
        .options = gameOptionRows({{.name = "--seed",
                                    .value = "PACKDIR FOLDER",
                                    .help = "copies each level of PACKDIR that FOLDER lacks, in any letter case,\n"
                                            "into FOLDER (made when missing) and ends without a window;\n"
                                            "nothing in FOLDER is ever replaced or removed",
                                    .alone = true}}),
        .rules = gameOptionRules(),
        .notes = GAME_OPTION_NOTES,
        .versionNote = versionNote,
    };
    return table;
}

// --seed: the folder seeded with the pack, or one line on stderr saying why not.
int seed(const std::string& pack, const std::string& folder) {
    std::string failure = seedFolder(pack, folder);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "kestrano: %s\n", failure.c_str());
    return EXIT_FAILED;
}

// The program, or the watch of a replay, in the window.
int runInWindow(const GameOptions& options, const std::optional<Replay>& replay) {
    std::string error;
    if (!sdlPlatformOpen(error)) {
        std::fprintf(stderr, "kestrano: cannot open a window: %s\n", error.c_str());
        return EXIT_FAILED;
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
    CommandReading reading = readCommandLine(gameTable(), argc, argv);
    if (!reading.run) return endReading(reading);
    if (reading.line.has("--seed")) {
        std::vector<std::string> seeding = reading.line.values("--seed");
        return seed(seeding[0], seeding[1]);
    }
    GameOptions options = gameOptionsOf(reading.line);
    std::optional<Replay> replay;
    if (!options.replay.empty()) {
        std::string why;
        replay = loadReplayFile(options.replay, why);
        if (!replay) {
            std::fprintf(stderr, "kestrano: %s\n", why.c_str());
            return EXIT_FAILED;
        }
    }
    return runInWindow(options, replay);
}
