// kestrano.exe, the game on Windows: plays in the player's data folder, seeded with the pack beside the .exe.
#include <optional>
#include <string>
#include <vector>

#include "game/level_file.h"
#include "kit/files.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/windows/windows_desktop.h"
#include "programs/standard_options.h"
#include "programs/tool_files.h"
#include "shell/program.h"

namespace {

constexpr int STATUS_FAILED = 1;
constexpr int STATUS_USAGE = 2;

const char* const TITLE = "KESTRANO";
const char* const DATA_FOLDER = "KESTRANO";      // in %APPDATA%
const char* const PICTURES_FOLDER = "KESTRANO";  // in the player's Pictures
const char* const PACK_FOLDER = "levels";        // beside kestrano.exe
const char* const PLAY_FOLDER_STEM = "kestrano-play";
const char* const FIRST_LEVEL = "LEVEL1.KSL";

const char* const USAGE =
    "usage: kestrano\n"
    "       kestrano --play FILE.KSL\n"
    "       kestrano --help | --version\n"
    "\n"
    "KESTRANO, the maze game with its level editor, in a window. It\n"
    "plays in the player's data folder, %APPDATA%\\KESTRANO, made on\n"
    "first use; each level of the pack (the folder levels beside\n"
    "kestrano.exe) that the folder lacks is copied in, and nothing\n"
    "there is replaced. --play plays FILE.KSL alone, as level 1, in a\n"
    "scratch folder that is removed after the game. F12 writes pictures\n"
    "of the screen into Pictures\\KESTRANO.\n";

// What the command line asks for.
struct Request {
    enum class Kind { PLAY, PLAY_ONE, HELP, VERSION, USAGE_ERROR } kind = Kind::PLAY;
    std::string level;   // PLAY_ONE: the level file
    std::string reason;  // USAGE_ERROR: what is wrong
};

Request requestOf(const std::vector<std::string>& arguments) {
    std::size_t count = arguments.size() > 0 ? arguments.size() - 1 : 0;
    std::string first = count > 0 ? arguments[1] : "";
    if (count == 0) return {};
    if (count == 1 && first == "--help") return {Request::Kind::HELP, "", ""};
    if (count == 1 && first == "--version") return {Request::Kind::VERSION, "", ""};
    if (count == 2 && first == "--play") return {Request::Kind::PLAY_ONE, arguments[2], ""};
    if (first == "--play") return {Request::Kind::USAGE_ERROR, "", "--play takes one FILE.KSL"};
    return {Request::Kind::USAGE_ERROR, "", "unknown argument " + first};
}

int fail(const std::string& message) {
    windowsTell(Told::ERROR, TITLE, "kestrano: " + message + "\n");
    return STATUS_FAILED;
}

// Opens the window, runs the game in the current folder, closes the window.
int playHere() {
    std::string pictures = windowsPlayerFolder(PlayerFolder::PICTURES);
    if (!pictures.empty()) sdlSetPicturesFolder(pictures + "\\" + PICTURES_FOLDER);
    std::string error;
    if (!sdlPlatformOpen(error)) return fail("cannot open a window: " + error);
    Program program;
    int status = runProgram(program);
    sdlPlatformClose();
    return status;
}

// The player's data folder, seeded with the pack; the game plays there.
int playInDataFolder() {
    std::string roaming = windowsPlayerFolder(PlayerFolder::ROAMING_DATA);
    if (roaming.empty()) return fail("Windows names no application data folder (%APPDATA%) for this player");
    std::string data = roaming + "\\" + DATA_FOLDER;
    std::string pack = windowsProgramFolder() + "\\" + PACK_FOLDER;
    std::string why = seedFolder(pack, data);
    if (!why.empty()) return fail(why);
    if (!windowsEnterFolder(data, why)) return fail("cannot enter the folder " + data + ": " + why);
    return playHere();
}

// Plays the level in the scratch folder, the current one, as its LEVEL1.KSL.
int playAsFirstLevel(const std::string& bytes, const std::string& scratch) {
    std::string why = fileStepFailure([&] { writeFileExactly(FIRST_LEVEL, bytes); });
    if (!why.empty()) return fail("cannot copy the level into " + scratch + ": " + why);
    return playHere();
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
        case Request::Kind::HELP: windowsTell(Told::OUTPUT, TITLE, USAGE); return 0;
        case Request::Kind::VERSION:
            windowsTell(Told::OUTPUT, TITLE, std::string("kestrano ") + KESTRANO_VERSION + "\n" + gameVersionNote());
            return 0;
        case Request::Kind::USAGE_ERROR:
            windowsTell(Told::ERROR, TITLE, "kestrano: " + request.reason + "\n" + USAGE);
            return STATUS_USAGE;
        case Request::Kind::PLAY_ONE: return playOneLevel(request.level);
        case Request::Kind::PLAY: break;
    }
    return playInDataFolder();
}
