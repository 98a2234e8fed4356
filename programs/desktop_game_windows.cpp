// The desktop start's game on Windows: the game, or the watch of a replay, in a window of this process.
#include <optional>

#include "platform/sdl/sdl_platform.h"
#include "programs/desktop_game.h"
#include "replay/replay_file.h"
#include "shell/program.h"
#include "shell/replay_watch.h"

bool startGame(const DesktopFacts&, const GameStart& start, int& status, std::string& why) {
    std::optional<Replay> replay;
    if (!start.options.replay.empty() && !(replay = loadReplayFile(start.options.replay, why))) return false;
    if (!start.pictures.empty()) sdlSetPicturesFolder(start.pictures);
    if (!sdlPlatformOpen(why)) {
        why = "cannot open a window: " + why;
        return false;
    }
    if (replay) {
        watchReplay(*replay, start.options.paceMs);
        status = 0;
    } else {
        Program program;
        program.record = start.options.record;
        program.record.programVersion = KESTRANO_VERSION;
        status = runProgram(program);
    }
    sdlPlatformClose();
    return true;
}
