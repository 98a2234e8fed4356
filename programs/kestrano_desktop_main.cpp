// The desktop start, the same on both systems: kestrano-launch on Linux, kestrano.exe on Windows. It plays in the
// player's data folder, seeded with the pack; --play plays one level in a scratch folder, --set a level set in a
// data folder of its own, --watch shows a recording.
#include <string>
#include <vector>

#include "kit/files.h"
#include "platform/desktop/desktop_system.h"
#include "programs/command_line.h"
#include "programs/desktop_game.h"
#include "programs/desktop_start.h"
#include "programs/tool_files.h"

namespace {

const char* const TITLE = "KESTRANO";  // of a message box, on Windows
const char* const PACK = KESTRANO_PACK_FOLDER;

int fail(const DesktopFacts& facts, const std::string& reason) {
    desktopTell(Told::ERROR, TITLE, failureText(facts.system, reason));
    return EXIT_FAILED;
}

// The game run with `start`, its status passed on.
int play(const DesktopFacts& facts, const GameStart& start) {
    int status = 0;
    std::string why;
    return startGame(facts, start, status, why) ? status : fail(facts, why);
}

int tellWhere(const DesktopFacts& facts) {
    PlayerFolders folders = playerFoldersOf(facts);
    if (!folders.refusal.empty()) return fail(facts, folders.refusal);
    desktopTell(Told::OUTPUT, TITLE, whereText(folders));
    return 0;
}

// --watch: the recording shown where the start was begun; no folder is made.
int watch(const DesktopFacts& facts, const DesktopRequest& request) {
    PlayerFolders folders = playerFoldersOf(facts);
    GameStart start{request.game, folders.pictures};
    std::string why = findRecording(request.game.replay, folders.recordings, facts.system, start.options.replay);
    return why.empty() ? play(facts, start) : fail(facts, why);
}

// --play: the level as LEVEL1.KSL of a scratch folder, which goes when the game ends; nothing is recorded.
int playOneLevel(const DesktopFacts& facts, const DesktopRequest& request) {
    std::string scratch;
    std::string why = prepareScratchLevel(request.level, facts, scratch);
    if (!why.empty()) return fail(facts, why);
    why = fileStepFailure([&] { enterFolder(scratch); });
    int status = why.empty() ? play(facts, {{}, playerFoldersOf(facts).pictures}) : fail(facts, why);
    fileStepFailure([&] { enterFolder(facts.temporary); });  // Windows removes no current folder
    removeScratchFolder(scratch);
    return status;
}

// The game in the player's data folder, seeded with the pack, recording into the recordings folder.
int playInDataFolder(const DesktopFacts& facts, const DesktopRequest& request) {
    PlayerFolders folders = playerFoldersOf(facts);
    if (!folders.refusal.empty()) return fail(facts, folders.refusal);
    GameStart start{request.game, folders.pictures};
    std::string why = fileStepFailure([&] { start.options.record = recordTargetOf(request.game, folders); });
    if (why.empty()) why = prepareDataFolder(folders.data, packFolder(facts, PACK));
    if (why.empty()) why = fileStepFailure([&] { enterFolder(folders.data); });
    return why.empty() ? play(facts, start) : fail(facts, why);
}

// --set: the game in the set's own data folder, seeded with its levels, recording into its own recordings folder.
int playSet(const DesktopFacts& facts, const DesktopRequest& request) {
    PlayerFolders folders = playerFoldersOf(facts);
    if (!folders.refusal.empty()) return fail(facts, folders.refusal);
    std::string why = prepareSetFolder(request.set, facts, folders);
    GameStart start{request.game, folders.pictures};
    if (why.empty()) why = fileStepFailure([&] { start.options.record = recordTargetOf(request.game, folders); });
    if (why.empty()) why = fileStepFailure([&] { enterFolder(folders.data); });
    return why.empty() ? play(facts, start) : fail(facts, why);
}

// --help, --version or a refused command line: told where the player reads it.
int tellReading(const CommandReading& reading) {
    if (!reading.out.empty()) desktopTell(Told::OUTPUT, TITLE, reading.out);
    if (!reading.err.empty()) desktopTell(Told::ERROR, TITLE, reading.err);
    return reading.status;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopFacts facts = desktopFacts();
    DesktopRequest request;
    std::vector<std::string> arguments = desktopArguments(argc, argv);
    arguments.erase(arguments.begin(), arguments.begin() + (arguments.empty() ? 0 : 1));
    CommandReading reading = readDesktopCommandLine(facts.system, arguments, request);
    if (!reading.run) return tellReading(reading);
    switch (request.kind) {
        case DesktopRequest::Kind::WHERE: return tellWhere(facts);
        case DesktopRequest::Kind::WATCH: return watch(facts, request);
        case DesktopRequest::Kind::PLAY_ONE: return playOneLevel(facts, request);
        case DesktopRequest::Kind::PLAY_SET: return playSet(facts, request);
        case DesktopRequest::Kind::PLAY: break;
    }
    return playInDataFolder(facts, request);
}
