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

namespace {

// The replay of the file, or nothing with the one line that says why there is
// none, the file named in it. Its head is read first, so that a file that is
// no replay is told at once, then the whole of it, at most 16 MiB.
std::optional<Replay> readReplayFile(const std::string& file, std::string& why) {
    std::optional<FileHead> head = readHead(file, REPLAY_HEAD_BYTES, why);
    if (!head) return std::nullopt;
    ReplayRead read = decodeReplay(head->bytes);
    bool early = read.fault == ReplayFault::REPLAY_NOT_A_REPLAY || read.fault == ReplayFault::REPLAY_UNKNOWN_VERSION;
    if (!early && head->size > REPLAY_SIZE_LIMIT) {
        why = shownText(file) + ": the file is over 16 MiB, longer than any replay";
        return std::nullopt;
    }
    if (!early && head->size > head->bytes.size()) {
        std::optional<FileHead> whole = readHead(file, REPLAY_SIZE_LIMIT + 1, why);
        if (!whole) return std::nullopt;
        read = decodeReplay(whole->bytes);
    }
    why = shownText(file) + ": " + read.message;
    if (read.fault != ReplayFault::REPLAY_READ) return std::nullopt;
    return read.replay;
}

}  // namespace

int runVerify(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) return badCommand("verify needs one FILE");
    std::string why;
    std::optional<Replay> replay = readReplayFile(args[0], why);
    if (!replay) {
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
    return playback.end == PlaybackEnd::PLAYBACK_WON ? STATUS_OK : STATUS_FAILED;
}
