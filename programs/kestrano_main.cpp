// The windowed program: opens the SDL platform, runs KESTRANO (or the watch of a replay) in it, and closes it again.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/shown_text.h"
#include "platform/sdl/sdl_platform.h"
#include "programs/standard_options.h"
#include "replay/replay_file.h"
#include "shell/program.h"
#include "shell/replay_watch.h"

namespace {

constexpr int STATUS_USAGE = 2;

const char* const USAGE =
    "usage: kestrano [--record FILE] [--recordings DIR]\n"
    "       kestrano --replay FILE [--pace MS]\n"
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
    "--replay FILE     shows the replay's game as it was played, a move every 125 ms (--pace MS\n"
    "                  sets another), then ends; nothing is read or written in the folder.\n"
    "                  Space or P pauses, Right or . steps, + or Up is faster, - or Down slower,\n"
    "                  ESC or Q leaves.\n"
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
    std::string replay;
    int paceMs = WATCH_INTERVAL_DEFAULT_MS;
};

bool parsePace(const std::string& text, int& ms) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    ms = std::stoi(text);
    return ms >= WATCH_INTERVAL_MIN_MS && ms <= WATCH_INTERVAL_MAX_MS;
}

// Takes one option and its value; false when it is none the program takes.
bool takeOption(const std::string& arg, const std::string& value, Options& options) {
    if (value.empty()) return false;
    if (arg == "--record" && options.record.file.empty()) options.record.file = value;
    else if (arg == "--recordings" && options.record.folder.empty()) options.record.folder = value;
    else if (arg == "--replay" && options.replay.empty()) options.replay = value;
    else if (arg == "--pace") return parsePace(value, options.paceMs);
    else return false;
    return true;
}

// The options; the reason when the command line is none the program takes.
std::string parseOptions(const std::vector<std::string>& args, Options& options) {
    bool paced = false;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        std::string value = i + 1 < args.size() ? args[i + 1] : "";
        if (!takeOption(args[i], value, options))
            return "unknown argument " + args[i] + (value.empty() ? "" : " " + value);
        paced = paced || args[i] == "--pace";
    }
    bool recording = !options.record.file.empty() || !options.record.folder.empty();
    if (!options.replay.empty() && recording) return "--replay records nothing; it takes no --record or --recordings";
    if (paced && options.replay.empty()) return "--pace goes with --replay";
    return "";
}

// The program, or the watch of a replay, in the window.
int runInWindow(const Options& options, const std::optional<Replay>& replay) {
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
    if (answerStandardOption(argc, argv, "kestrano", USAGE, gameVersionNote().c_str())) return 0;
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
