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

const CommandTable VERIFY_COMMAND = {
    .program = LEVEL_TOOL,
    .command = "verify",
    .about =
        "plays a replay (kestrano --record) back without a window: one line with how its game\n"
        "ends, its score, its levels and its keys. Exit status 0 for a won game that ends as\n"
        "the replay says it did, 1 for any other and for a file that is no replay this program reads.",
    .arguments = {{.name = "FILE", .help = "the replay"}},
    .run = runVerify,
};

int runVerify(const CommandLine& line) {
    std::string file = line.argument(0), why;
    std::optional<Replay> replay = loadReplayFile(file, why);
    if (!replay) return failed(why);
    HeadlessSetup setup;
    setup.keepTrace = false;
    headlessStart(std::move(setup));
    enterGraphicsMode();
    Board board = wallBoard();
    GameState game;
    Playback playback = playReplay(*replay, board, game);
    std::printf("%s: %s\n", shownText(file).c_str(), playbackWords(playback, *replay).c_str());
    // A replay that says its game ended otherwise than it plays is no proof of a win.
    bool proven = playback.end == PlaybackEnd::WON && sameOutcome(playback.outcome, replay->outcome);
    return proven ? STATUS_OK : STATUS_FAILED;
}
