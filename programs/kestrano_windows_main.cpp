// kestrano.exe, the game on Windows: plays in the player's data folder, seeded with the pack beside the .exe.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/level_file.h"
#include "kit/files.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/windows/windows_desktop.h"
#include "programs/game_options.h"
#include "programs/tool_files.h"
#include "replay/replay_file.h"
#include "shell/program.h"
#include "shell/replay_watch.h"

namespace {

const char* const TITLE = "KESTRANO";
const char* const DATA_FOLDER = "KESTRANO";      // in %APPDATA%
const char* const PICTURES_FOLDER = "KESTRANO";  // in the player's Pictures
const char* const PACK_FOLDER = "levels";        // beside kestrano.exe
const char* const PLAY_FOLDER_STEM = "kestrano-play";
const char* const FIRST_LEVEL = "LEVEL1.KSL";

const char* const RECORDINGS_FOLDER = "KESTRANO-recordings";  // in %APPDATA%, beside the data folder

// The game's table on Windows: its own options, and the desktop's start of one level and naming of folders.
const CommandTable& gameTable() {
    static const std::string versionNote = gameVersionNote();
    static const CommandTable table = {
        .program = "kestrano",
        .usage = {"[--record FILE] [--recordings DIR]", "--play FILE.KSL", "--replay FILE [--pace MS]", "--where"},
        .about =
            "KESTRANO, the maze game with its level editor, in a window. It\n"
            "plays in the player's data folder, %APPDATA%\\KESTRANO, made on\n"
            "first use; each level of the pack (the folder levels beside\n"
            "kestrano.exe) that the folder lacks is copied in, and nothing\n"
            "there is replaced. Each game is recorded as a replay into\n"
            "%APPDATA%\\KESTRANO-recordings, unless --record or --recordings\n"
            "names another place. F12 writes pictures of the screen into\n"
            "Pictures\\KESTRANO.",
        .options = gameOptionRows(
            {{.name = "--play",
              .value = "FILE.KSL",
              .help = "plays FILE.KSL alone, as level 1, in a scratch folder that is\nremoved after the game, and "
                      "records nothing",
              .alone = true},
             {.name = "--where", .help = "names the data folder, the pictures' and the recordings'", .alone = true}}),
        .rules = gameOptionRules(),
        .notes = GAME_OPTION_NOTES,
        .versionNote = versionNote,
    };
    return table;
}

int fail(const std::string& message) {
    windowsTell(Told::ERROR, TITLE, "kestrano: " + message + "\n");
    return EXIT_FAILED;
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
        return fail(shownText(level) + ": " + noLevelWords(head->size));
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
    std::vector<std::string> arguments = windowsArguments();
    CommandReading reading = readCommandLine(
        gameTable(),
        std::vector<std::string>(arguments.begin() + std::min<std::size_t>(arguments.size(), 1), arguments.end()));
    if (!reading.err.empty()) windowsTell(Told::ERROR, TITLE, reading.err);
    if (!reading.out.empty()) windowsTell(Told::OUTPUT, TITLE, reading.out);
    if (!reading.run) return reading.status;
    if (reading.line.has("--where")) return tellWhere();
    if (reading.line.has("--play")) return playOneLevel(reading.line.text("--play"));
    GameOptions options = gameOptionsOf(reading.line);
    return options.replay.empty() ? playInDataFolder(options) : watch(options);
}
