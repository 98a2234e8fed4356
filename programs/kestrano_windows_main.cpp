// kestrano.exe, the game on Windows: plays in the player's data folder, seeded with the pack beside the .exe.
#include <optional>
#include <string>
#include <vector>

#include "game/level_file.h"
#include "kit/files.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/windows/windows_desktop.h"
#include "programs/game_options.h"
#include "programs/standard_options.h"
#include "programs/tool_files.h"
#include "replay/replay_file.h"
#include "shell/program.h"
#include "shell/replay_watch.h"

namespace {

constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;

const char* const TITLE = "KESTRANO";
const char* const DATA_FOLDER = "KESTRANO";      // in %APPDATA%
const char* const PICTURES_FOLDER = "KESTRANO";  // in the player's Pictures
const char* const PACK_FOLDER = "levels";        // beside kestrano.exe
const char* const PLAY_FOLDER_STEM = "kestrano-play";
const char* const FIRST_LEVEL = "LEVEL1.KSL";

const char* const RECORDINGS_FOLDER = "KESTRANO-recordings";  // in %APPDATA%, beside the data folder

// The usage, with the game's options.
std::string usage() {
    return "usage: kestrano [--record FILE] [--recordings DIR]\n"
           "       kestrano --play FILE.KSL\n"
           "       kestrano --replay FILE [--pace MS]\n"
           "       kestrano --where | --help | --version\n"
           "\n"
           "KESTRANO, the maze game with its level editor, in a window. It\n"
           "plays in the player's data folder, %APPDATA%\\KESTRANO, made on\n"
           "first use; each level of the pack (the folder levels beside\n"
           "kestrano.exe) that the folder lacks is copied in, and nothing\n"
           "there is replaced. Each game is recorded as a replay into\n"
           "%APPDATA%\\KESTRANO-recordings, unless --record or --recordings\n"
           "names another place. --play plays FILE.KSL alone, as level 1, in\n"
           "a scratch folder that is removed after the game, and records\n"
           "nothing. F12 writes pictures of the screen into\n"
           "Pictures\\KESTRANO. --where names these folders.\n"
           "\n" +
           gameOptionsUsage();
}

// What the command line asks for.
struct Request {
    enum class Kind { PLAY, PLAY_ONE, WATCH, WHERE, HELP, VERSION, USAGE_ERROR } kind = Kind::PLAY;
    GameOptions options;  // PLAY and WATCH: the game's options
    std::string level;    // PLAY_ONE: the level file
    std::string reason;   // USAGE_ERROR: what is wrong
};

Request requestOf(const std::vector<std::string>& arguments) {
    std::vector<std::string> options(arguments.size() > 1 ? arguments.begin() + 1 : arguments.end(), arguments.end());
    std::string first = options.empty() ? "" : options[0];
    Request request;
    if (options.size() == 1 && first == "--help") request.kind = Request::Kind::HELP;
    else if (options.size() == 1 && first == "--version") request.kind = Request::Kind::VERSION;
    else if (options.size() == 1 && first == "--where") request.kind = Request::Kind::WHERE;
    else if (options.size() == 2 && first == "--play") request = {Request::Kind::PLAY_ONE, {}, options[1], ""};
    else if (first == "--play") request = {Request::Kind::USAGE_ERROR, {}, "", "--play takes one FILE.KSL"};
    else request.reason = parseGameOptions(options, request.options);
    if (!request.reason.empty()) request.kind = Request::Kind::USAGE_ERROR;
    else if (!request.options.replay.empty()) request.kind = Request::Kind::WATCH;
    return request;
}

int fail(const std::string& message) {
    windowsTell(Told::ERROR, TITLE, "kestrano: " + message + "\n");
    return STATUS_FAILED;
}

// The player's folders: the data folder, the pictures' and the recordings'; "" where Windows names no
// folder to hold it.
struct PlayerFolders {
    std::string data;
    std::string pictures;
    std::string recordings;
};

PlayerFolders playerFolders() {
    PlayerFolders folders;
    std::string roaming = windowsPlayerFolder(PlayerFolder::ROAMING_DATA);
    std::string pictures = windowsPlayerFolder(PlayerFolder::PICTURES);
    if (!roaming.empty()) folders.data = roaming + "\\" + DATA_FOLDER;
    if (!roaming.empty()) folders.recordings = roaming + "\\" + RECORDINGS_FOLDER;
    if (!pictures.empty()) folders.pictures = pictures + "\\" + PICTURES_FOLDER;
    return folders;
}

// --where: the folders, one a line, as kestrano-launch --where names them on Linux.
int tellWhere() {
    PlayerFolders folders = playerFolders();
    auto named = [](const std::string& folder) { return folder.empty() ? std::string("(none)") : folder; };
    windowsTell(Told::OUTPUT, TITLE,
                "data folder: " + named(folders.data) + "\npictures:    " + named(folders.pictures) +
                    "\nrecordings:  " + named(folders.recordings) + "\n");
    return 0;
}

// Opens the window, runs the game in the current folder (recording as `record` says), closes the window.
int playHere(const RecordTarget& record) {
    std::string pictures = playerFolders().pictures;
    if (!pictures.empty()) sdlSetPicturesFolder(pictures);
    std::string error;
    if (!sdlPlatformOpen(error)) return fail("cannot open a window: " + error);
    Program program;
    program.record = record;
    program.record.programVersion = KESTRANO_VERSION;
    int status = runProgram(program);
    sdlPlatformClose();
    return status;
}

// --replay: the replay's game shown in the window; no folder is read or written.
int watch(const GameOptions& options) {
    std::string why;
    std::optional<Replay> replay = loadReplayFile(options.replay, why);
    if (!replay) return fail(why);
    if (!sdlPlatformOpen(why)) return fail("cannot open a window: " + why);
    watchReplay(*replay, options.paceMs);
    sdlPlatformClose();
    return 0;
}

// Where the games are recorded: the command line's place, made full before the program enters its data
// folder, or else the player's recordings folder.
RecordTarget recordTargetOf(const GameOptions& options, const PlayerFolders& folders) {
    RecordTarget record = options.record;
    if (!record.file.empty()) record.file = windowsFullPath(record.file);
    if (!record.folder.empty()) record.folder = windowsFullPath(record.folder);
    if (!recordsGames(options)) record.folder = folders.recordings;
    return record;
}

// The player's data folder, seeded with the pack; the game plays there.
int playInDataFolder(const GameOptions& options) {
    PlayerFolders folders = playerFolders();
    if (folders.data.empty()) return fail("Windows names no application data folder (%APPDATA%) for this player");
    RecordTarget record = recordTargetOf(options, folders);
    std::string pack = windowsProgramFolder() + "\\" + PACK_FOLDER;
    std::string why = seedFolder(pack, folders.data);
    if (!why.empty()) return fail(why);
    if (!windowsEnterFolder(folders.data, why)) return fail("cannot enter the folder " + folders.data + ": " + why);
    return playHere(record);
}

// Plays the level in the scratch folder, the current one, as its LEVEL1.KSL.
int playAsFirstLevel(const std::string& bytes, const std::string& scratch) {
    std::string why = fileStepFailure([&] { writeFileExactly(FIRST_LEVEL, bytes); });
    if (!why.empty()) return fail("cannot copy the level into " + scratch + ": " + why);
    return playHere({});
}

// --play: the level's first LEVEL_TEXT_LENGTH bytes, all the game reads, as LEVEL1.KSL of a scratch folder,
// which goes when the game ends. A file shorter than a level would only show "YOU WIN!" at once, so it is
// refused; each refusal names the file and why, as the launcher does on Linux.
int playOneLevel(const std::string& level) {
    std::optional<FileHead> head;
    std::string why = fileStepFailure([&] { head = readFileHeadExactly(level, LEVEL_TEXT_LENGTH); });
    if (!why.empty()) return fail(why);
    if (!head) return fail(shownText(level) + ": no such file");
    if (head->size < static_cast<std::size_t>(LEVEL_TEXT_LENGTH)) {
        return fail(shownText(level) + " is no level: " + std::to_string(head->size) + " bytes, where a level holds " +
                    std::to_string(LEVEL_TEXT_LENGTH));
    }
    std::string scratch;
    if (!windowsMakeScratchFolder(PLAY_FOLDER_STEM, scratch, why)) return fail("cannot make a scratch folder: " + why);
    int status = windowsEnterFolder(scratch, why) ? playAsFirstLevel(head->bytes, scratch)
                                                  : fail("cannot enter the folder " + scratch + ": " + why);
    windowsEnterFolder(windowsProgramFolder(), why);  // a current folder cannot be removed
    windowsRemoveScratchFolder(scratch);
    return status;
}

}  // namespace

int main() {
    Request request = requestOf(windowsArguments());
    switch (request.kind) {
        case Request::Kind::HELP: windowsTell(Told::OUTPUT, TITLE, usage()); return 0;
        case Request::Kind::VERSION:
            windowsTell(Told::OUTPUT, TITLE, std::string("kestrano ") + KESTRANO_VERSION + "\n" + gameVersionNote());
            return 0;
        case Request::Kind::USAGE_ERROR:
            windowsTell(Told::ERROR, TITLE, "kestrano: " + shownText(request.reason) + "\n" + usage());
            return STATUS_USAGE;
        case Request::Kind::PLAY_ONE: return playOneLevel(request.level);
        case Request::Kind::WATCH: return watch(request.options);
        case Request::Kind::WHERE: return tellWhere();
        case Request::Kind::PLAY: break;
    }
    return playInDataFolder(request.options);
}
