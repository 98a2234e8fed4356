// kestrano-level verify: plays a replay back without a window and tells how its game ends, in one line.
#include <cstdio>

#include "game/board.h"
#include "game/game_state.h"
#include "platform/headless/headless.h"
#include "kit/shown_text.h"
#include "programs/level_tool.h"
#include "replay/replay_file.h"
#include "replay/replay_play.h"
#include "screen/graphics.h"

// Plays one replay on a headless screen and returns STATUS_OK only when it ends in a win. The
// screen is started and put into graphics mode before playReplay runs the game on the board and
// state made here.
int runVerify(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) return badCommand("verify needs one FILE");
    std::string why;
    std::optional<Replay> replay = loadReplayFile(args[0], why);
    if (!replay) {
        // An unreadable replay is told on stdout, where the verdict goes, and its status differs
        // from that of a replay that does not win.
        std::printf("%s\n", why.c_str());
        return STATUS_BAD_COMMAND;
    }
    HeadlessSetup setup;
    setup.keepTrace = false;
    headlessStart(std::move(setup));
    enterGraphicsMode();
    Board board = wallBoard();
    GameState game;
    Playback playback = playReplay(*replay, board, game);
    std::printf("%s: %s\n", shownText(args[0]).c_str(), playbackWords(playback, *replay).c_str());
    return playback.end == PlaybackEnd::WON ? STATUS_OK : STATUS_FAILED;
}
