// The desktop start, one for Linux and Windows: the player's folders, the command line, the data folder seeded with
// the pack, --play's scratch folder, the recording --watch shows, --where, and every refusal in words.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/desktop_system.h"
#include "programs/command_line.h"
#include "programs/game_options.h"

// The names the start gives on each system: its program's, and those of its folders in the system's own.
struct DesktopNames {
    const char* program;        // the command the player types, which begins each message
    const char* data;           // the data folder, in the base folder
    const char* recordings;     // the recordings folder, beside the data folder
    const char* pictures;       // the pictures' folder, in the player's pictures folder
    const char* separator;      // between a folder and a name
    const char* sets;           // the kept level sets' folders, beside the data folder
    const char* setRecordings;  // their recordings' folders, beside the data folder
};

// The names on that system.
const DesktopNames& desktopNames(DesktopSystem system);

// What the command line asks for.
struct DesktopRequest {
    enum class Kind { PLAY, PLAY_ONE, PLAY_SET, WATCH, WHERE } kind = Kind::PLAY;
    std::string level;  // --play FILE.KSL
    std::string set;    // --set FILE.KSS
    GameOptions game;   // the game's options: --record, --recordings; --watch (or --replay) and --pace
};

// The start's table of options on that system, from which its --help is made.
const CommandTable& desktopTable(DesktopSystem system);

// Reads the arguments (after the program's name) by the start's table into
// `request`; a reading that does not run holds the answer of --help or
// --version, or the refusal, and the status to end with.
CommandReading readDesktopCommandLine(DesktopSystem system, const std::vector<std::string>& arguments,
                                      DesktopRequest& request);

// The player's folders, made of the system's facts by its rules (nothing is
// made): on XDG desktops the data folder is kestrano in $XDG_DATA_HOME when
// that is an absolute path (a relative one is ignored, as the base directory
// rules say) or else in ~/.local/share, the recordings' kestrano-recordings
// beside it, the pictures' KESTRANO in the pictures folder user-dirs.dirs
// names (unless it is the home folder itself) or else in ~/Pictures; on
// Windows KESTRANO and KESTRANO-recordings in %APPDATA%, and KESTRANO in
// Pictures. `refusal` says why there is no data folder, "" when there is;
// `pictures` is "" where the system names no pictures folder.
struct PlayerFolders {
    std::string data;
    std::string pictures;
    std::string recordings;
    std::string refusal;
};

PlayerFolders playerFoldersOf(const DesktopFacts& facts);

// The pictures folder a user-dirs.dirs text names (XDG_PICTURES_DIR, "$HOME/"
// read as `home`), or "" when it names none or the home folder itself.
std::string picturesFolderNamed(const std::string& userDirs, const std::string& home);

// --where's answer: the data folder, the pictures' (the data folder, where the
// game writes them without one) and the recordings', a line each.
std::string whereText(const PlayerFolders& folders);

// The data folder made when missing (and the folders on its way) and seeded
// with the pack's levels that it lacks, in any letter case; nothing in it is
// ever replaced. "" when done, else why not, in one line.
std::string prepareDataFolder(const std::string& data, const std::string& pack);

// --play: the level's first bytes, all the game reads, as LEVEL1.KSL of a new
// scratch folder in `temporary`, whose path is given in `scratch`. Only a
// regular file (or a link to one) that holds a whole level is taken; "" when
// done, else why not, in one line, and no scratch folder is left.
std::string prepareScratchLevel(const std::string& level, const DesktopFacts& facts, std::string& scratch);

// --set: the level set file read, and the folders it is played in, which
// `folders` (the player's) become: its data folder NAME (setFolderName) in
// kestrano-sets beside the player's data folder (KESTRANO-sets on Windows),
// its recordings NAME in kestrano-sets-recordings (KESTRANO-sets-recordings).
// The data folder is made when missing and seeded, as the data folder is with
// the pack, with each of the set's levels (LEVEL1.KSL, LEVEL2.KSL, ...) that it
// lacks, by way of a scratch folder in `facts.temporary`; nothing in it is ever
// replaced. "" when done, else why not, in one line.
std::string prepareSetFolder(const std::string& file, const DesktopFacts& facts, PlayerFolders& folders);

// --watch: the recording to show. `name` as the current folder has it, or
// else, for a bare name (no folder part) the current folder lacks, in the
// recordings folder. "" with its path in `found`, else why not, in one line.
std::string findRecording(const std::string& name, const std::string& recordings, DesktopSystem system,
                          std::string& found);

// Where a game played in the data folder is recorded: the command line's
// place as a full path (so it still holds once the start enters the data
// folder), or else the recordings folder.
RecordTarget recordTargetOf(const GameOptions& options, const PlayerFolders& folders);

// The pack's folder: `pack` when it is a full path, else `pack` in the program's folder.
std::string packFolder(const DesktopFacts& facts, const std::string& pack);

// A failure as the player reads it: the program's name, the reason, a line end.
std::string failureText(DesktopSystem system, const std::string& reason);
