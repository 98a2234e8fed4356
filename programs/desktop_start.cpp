// The desktop start's rules, written once for Linux and Windows: its options, the player's folders, the data
// folder's seeding, --play's scratch folder, the recording --watch finds, and each refusal's words.
#include "programs/desktop_start.h"

#include <optional>

#include "game/level_file.h"
#include "kit/files.h"
#include "kit/shown_text.h"
#include "programs/tool_files.h"
#include "replay/level_set.h"

namespace {

using Kind = DesktopRequest::Kind;

// clang-format off
const DesktopNames XDG_NAMES     = {"kestrano-launch", "kestrano", "kestrano-recordings", "KESTRANO", "/",
                                    "kestrano-sets", "kestrano-sets-recordings"};
const DesktopNames WINDOWS_NAMES = {"kestrano",        "KESTRANO", "KESTRANO-recordings", "KESTRANO", "\\",
                                    "KESTRANO-sets", "KESTRANO-sets-recordings"};
// clang-format on

const char* const PLAY_FOLDER_STEM = "kestrano-play";  // the scratch folder's name, before its numbers
const char* const FIRST_LEVEL = "LEVEL1.KSL";
const char* const USER_DIRS = "user-dirs.dirs";  // in the XDG configuration folder
const char* const PICTURES_ENTRY = "XDG_PICTURES_DIR=";
constexpr std::size_t USER_DIRS_MOST = 64 * 1024;  // more of user-dirs.dirs than any holds

// One option of the start: its row of the command-line reader's table (a row with a name alone is the game's row
// of that name, programs/game_options.h), and what it is for. An action says what the start does, and at most one
// is given; any other option shapes the game of the action `kind` and goes with it alone.
struct DesktopOption {
    OptionRow row;
    Kind kind;  // the action it is, or the one it goes with
    bool action;
};

// clang-format off
const DesktopOption DESKTOP_OPTIONS[] = {
    {{.name = "--play", .value = "FILE.KSL",
      .help = "plays FILE.KSL alone as level 1, in a scratch folder removed after the game; records nothing",
      .alone = true},
     Kind::PLAY_ONE, true},
    {{.name = "--set", .value = "FILE.KSS",
      .help = "plays the level set FILE.KSS in a data folder of its own beside the data folder, named after\n"
              "its title and author and seeded with its levels; its scores and recordings are its own",
      .alone = true},
     Kind::PLAY_SET, true},
    {{.name = "--replay"},     Kind::WATCH, true},
    {{.name = "--watch", .value = "FILE",
      .help = "as --replay; a bare name such as GAME-000012.KSR that the current folder lacks is the\n"
              "recordings folder's (so is --replay's)"},
     Kind::WATCH, true},
    {{.name = "--pace"},       Kind::WATCH, false},
    {{.name = "--record"},     Kind::PLAY,  false},
    {{.name = "--recordings"}, Kind::PLAY,  false},
    {{.name = "--where", .help = "names the data folder, the pictures' and the recordings', and starts nothing",
      .alone = true},
     Kind::WHERE, true},
};
// clang-format on

// The option's row: its own, or the game's of that name.
OptionRow rowOf(const DesktopOption& option) {
    if (!option.row.help.empty()) return option.row;
    for (const OptionRow& row : gameOptionRows({})) {
        if (row.name == option.row.name) return row;
    }
    return option.row;
}

const char* const DESKTOP_ABOUT =
    "Starts KESTRANO in the player's data folder, made on first use; each level of the pack that the folder lacks is\n"
    "copied in, and nothing there is replaced. Every game is recorded as a replay into the recordings folder beside\n"
    "it, which keeps the last games and the best of each level set. F12 writes pictures of the screen into KESTRANO\n"
    "in the player's pictures folder. --where names these folders.";

// The rules the actions make: two actions never go together, nor an option with an action not its own.
std::vector<PairRule> desktopRules() {
    std::vector<PairRule> rules;
    for (const DesktopOption& action : DESKTOP_OPTIONS) {
        if (!action.action) continue;
        for (const DesktopOption& other : DESKTOP_OPTIONS) {
            bool apart = &other != &action && (other.action || other.kind != action.kind);
            if (apart) rules.push_back({action.row.name, other.row.name, PairRule::Kind::EXCLUDES});
        }
    }
    return rules;
}

CommandTable tableFor(const DesktopNames& names) {
    static const std::string VERSION_NOTE = gameVersionNote();
    CommandTable table{.program = names.program,
                       .usage = {"[--record FILE] [--recordings DIR]", "--play FILE.KSL", "--set FILE.KSS",
                                 "--watch FILE [--pace MS]", "--where"},
                       .about = DESKTOP_ABOUT,
                       .rules = desktopRules(),
                       .versionNote = VERSION_NOTE};
    for (const DesktopOption& option : DESKTOP_OPTIONS) table.options.push_back(rowOf(option));
    return table;
}

// The first action of that kind, to name it in a refusal.
std::string actionNamed(Kind kind) {
    for (const DesktopOption& option : DESKTOP_OPTIONS) {
        if (option.action && option.kind == kind) return std::string(option.row.name);
    }
    return "";
}

// The action given, PLAY when none is. An option given beside an action not its own is refused by the rules; one
// whose action is not given, here.
Kind actionOf(const CommandLine& line, std::string& refusal) {
    for (const DesktopOption& option : DESKTOP_OPTIONS) {
        if (option.action && line.has(option.row.name)) return option.kind;
    }
    for (const DesktopOption& option : DESKTOP_OPTIONS) {
        bool stray = line.has(option.row.name) && option.kind != Kind::PLAY;
        if (stray && refusal.empty()) refusal = std::string(option.row.name) + " goes with " + actionNamed(option.kind);
    }
    return Kind::PLAY;
}

bool isFullPath(const std::string& path, DesktopSystem system) {
    if (system == DesktopSystem::WINDOWS) {
        bool drive = path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
        return drive || path.rfind("\\\\", 0) == 0;  // C:\ or a share's \\server
    }
    return !path.empty() && path[0] == '/';
}

std::string withoutFinalSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string inFolder(const std::string& folder, const char* name, const DesktopNames& names) {
    return folder + names.separator + name;
}

// The base folder of the data by the XDG rules, or why there is none.
std::string xdgBase(const DesktopFacts& facts, std::string& refusal) {
    if (isFullPath(facts.dataHome, DesktopSystem::XDG)) return withoutFinalSeparators(facts.dataHome);
    if (facts.home.empty() && facts.dataHome.empty()) refusal = "neither XDG_DATA_HOME nor HOME is set";
    else if (facts.home.empty()) {
        refusal = "XDG_DATA_HOME is a relative path (" + shownText(facts.dataHome) +
                  "), which does not count, and HOME is not set";
    } else if (!folderStandsAt(facts.home)) {
        refusal = "the home folder " + shownText(facts.home) + " (HOME) does not exist";
    }
    return refusal.empty() ? withoutFinalSeparators(facts.home) + "/.local/share" : "";
}

// The player's pictures folder by the XDG rules: the one user-dirs.dirs names, else ~/Pictures.
std::string xdgPictures(const DesktopFacts& facts) {
    std::string home = withoutFinalSeparators(facts.home);
    std::string config = isFullPath(facts.configHome, DesktopSystem::XDG) ? facts.configHome
                         : home.empty()                                   ? ""
                                                                          : home + "/.config";
    std::optional<FileHead> userDirs;
    if (!config.empty()) {
        fileStepFailure([&] { userDirs = readFileHeadExactly(config + "/" + USER_DIRS, USER_DIRS_MOST); });
    }
    std::string named = userDirs ? picturesFolderNamed(userDirs->bytes, home) : "";
    return !named.empty() ? named : home.empty() ? "" : home + "/Pictures";
}

PlayerFolders xdgFolders(const DesktopFacts& facts) {
    PlayerFolders folders;
    std::string base = xdgBase(facts, folders.refusal);
    std::string pictures = xdgPictures(facts);
    if (!base.empty()) folders.data = inFolder(base, XDG_NAMES.data, XDG_NAMES);
    if (!base.empty()) folders.recordings = inFolder(base, XDG_NAMES.recordings, XDG_NAMES);
    if (!pictures.empty()) folders.pictures = inFolder(pictures, XDG_NAMES.pictures, XDG_NAMES);
    return folders;
}

PlayerFolders windowsFolders(const DesktopFacts& facts) {
    PlayerFolders folders;
    if (facts.roamingData.empty()) {
        folders.refusal = "Windows names no application data folder (%APPDATA%) for this player";
    } else {
        folders.data = inFolder(facts.roamingData, WINDOWS_NAMES.data, WINDOWS_NAMES);
        folders.recordings = inFolder(facts.roamingData, WINDOWS_NAMES.recordings, WINDOWS_NAMES);
    }
    if (!facts.pictures.empty()) folders.pictures = inFolder(facts.pictures, WINDOWS_NAMES.pictures, WINDOWS_NAMES);
    return folders;
}

// A user-dirs.dirs value: the text between its quotes, a backslash keeping the character after it.
std::string unquoted(const std::string& value) {
    std::string text;
    bool quoted = !value.empty() && value[0] == '"';
    for (std::size_t i = quoted ? 1 : 0; i < value.size(); ++i) {
        if (quoted && value[i] == '"') break;
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        text += value[i];
    }
    return text;
}

// True when `name` is a bare name: it has no folder part on that system.
bool isBareName(const std::string& name, DesktopSystem system) {
    return name.find_first_of(system == DesktopSystem::WINDOWS ? "/\\:" : "/") == std::string::npos;
}

// True when the file is there; a refusal in `why` when something else stands there.
bool fileThere(const std::string& path, std::string& why) {
    std::optional<FileHead> head;
    why = fileStepFailure([&] { head = readFileHeadExactly(path, 0); });
    return why.empty() && head.has_value();
}

}  // namespace

const DesktopNames& desktopNames(DesktopSystem system) {
    return system == DesktopSystem::WINDOWS ? WINDOWS_NAMES : XDG_NAMES;
}

const CommandTable& desktopTable(DesktopSystem system) {
    static const CommandTable XDG_TABLE = tableFor(XDG_NAMES);
    static const CommandTable WINDOWS_TABLE = tableFor(WINDOWS_NAMES);
    return system == DesktopSystem::WINDOWS ? WINDOWS_TABLE : XDG_TABLE;
}

CommandReading readDesktopCommandLine(DesktopSystem system, const std::vector<std::string>& arguments,
                                      DesktopRequest& request) {
    const CommandTable& table = desktopTable(system);
    CommandReading reading = readCommandLine(table, arguments);
    if (!reading.run) return reading;
    std::string refusal;
    request.kind = actionOf(reading.line, refusal);
    if (!refusal.empty()) {
        reading.run = false;
        reading.status = EXIT_USAGE;
        reading.err = refusalText(table, refusal);
        return reading;
    }
    request.level = reading.line.text("--play");
    request.set = reading.line.text("--set");
    request.game = gameOptionsOf(reading.line);
    if (reading.line.has("--watch")) request.game.replay = reading.line.text("--watch");
    return reading;
}

PlayerFolders playerFoldersOf(const DesktopFacts& facts) {
    return facts.system == DesktopSystem::WINDOWS ? windowsFolders(facts) : xdgFolders(facts);
}

std::string picturesFolderNamed(const std::string& userDirs, const std::string& home) {
    std::string named;
    std::size_t start = 0;
    while (start < userDirs.size()) {
        std::size_t end = userDirs.find('\n', start);
        if (end == std::string::npos) end = userDirs.size();
        std::string line = userDirs.substr(start, end - start);
        start = end + 1;
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.rfind(PICTURES_ENTRY, 0) != 0) continue;
        std::string value = unquoted(line.substr(std::string(PICTURES_ENTRY).size()));
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) named = home.empty() ? "" : home + value.substr(5);
        else named = isFullPath(value, DesktopSystem::XDG) ? value : "";
    }
    named = withoutFinalSeparators(named);
    return named == withoutFinalSeparators(home) ? "" : named;
}

std::string whereText(const PlayerFolders& folders) {
    return "data folder: " + folders.data +
           "\npictures:    " + (folders.pictures.empty() ? folders.data : folders.pictures) +
           "\nrecordings:  " + folders.recordings + "\n";
}

namespace {

// The folder made when missing, with the folders on its way; "" when it stands, else why not, naming it `what`.
std::string madeFolder(const std::string& path, const std::string& what) {
    std::string standing = entryInWords(path);
    if (!standing.empty() && !folderStandsAt(path)) {
        return what + " " + shownText(path) + " is " + standing + ", not a folder";
    }
    std::string why = fileStepFailure([&] { makeFoldersAlong(path); });
    return why.empty() ? "" : "cannot make " + what + ": " + why;
}

}  // namespace

std::string prepareDataFolder(const std::string& data, const std::string& pack) {
    std::string why = madeFolder(data, "the data folder");
    return why.empty() ? seedFolder(pack, data) : why;
}

std::string prepareScratchLevel(const std::string& level, const DesktopFacts& facts, std::string& scratch) {
    std::optional<FileHead> head;
    std::string why = fileStepFailure([&] { head = readFileHeadExactly(level, LEVEL_TEXT_LENGTH); });
    if (!why.empty()) return why;
    if (!head) return shownText(level) + ": no such file";
    if (head->size < static_cast<std::size_t>(LEVEL_TEXT_LENGTH)) {
        return shownText(level) + ": " + noLevelWords(head->size);
    }
    const DesktopNames& names = desktopNames(facts.system);
    why = fileStepFailure([&] { scratch = makeScratchFolder(inFolder(facts.temporary, PLAY_FOLDER_STEM, names)); });
    if (!why.empty()) return "cannot make a scratch folder: " + why;
    why = fileStepFailure([&] { writeFileExactly(inFolder(scratch, FIRST_LEVEL, names), head->bytes); });
    if (why.empty()) return "";
    removeScratchFolder(scratch);
    scratch.clear();
    return "cannot copy " + shownText(level) + " into the scratch folder: " + why;
}

namespace {

// The set of the file, or why there is none.
std::string readSetFile(const std::string& file, LevelSet& set) {
    std::optional<FileHead> head;
    std::string why = fileStepFailure([&] { head = readFileHeadExactly(file, SET_FILE_LIMIT + 1); });
    if (!why.empty()) return why;
    if (!head) return shownText(file) + ": no such file";
    SetRead read = decodeLevelSet(head->bytes);
    if (!read.message.empty()) return shownText(file) + ": " + read.message;
    set = read.set;
    return "";
}

// The set's levels seeded into `data` from a scratch folder of them.
std::string seedSet(const LevelSet& set, const DesktopFacts& facts, const std::string& data) {
    const DesktopNames& names = desktopNames(facts.system);
    std::string scratch;
    std::string why = fileStepFailure(
        [&] { scratch = makeScratchFolder(inFolder(facts.temporary, PLAY_FOLDER_STEM, names)); });
    if (!why.empty()) return "cannot make a scratch folder: " + why;
    for (std::size_t n = 0; n < set.levels.size() && why.empty(); ++n) {
        std::string level = levelFileName(static_cast<int>(n) + 1);
        why = fileStepFailure([&] { writeFileExactly(inFolder(scratch, level.c_str(), names), set.levels[n].level); });
    }
    if (why.empty()) why = seedFolder(scratch, data);
    removeScratchFolder(scratch);
    return why;
}

}  // namespace

std::string prepareSetFolder(const std::string& file, const DesktopFacts& facts, PlayerFolders& folders) {
    LevelSet set;
    std::string why = readSetFile(file, set);
    if (!why.empty()) return why;
    const DesktopNames& names = desktopNames(facts.system);
    std::string base = folders.data.substr(0, folders.data.size() - std::string(names.data).size() - 1);
    std::string name = setFolderName(set);
    folders.data = inFolder(inFolder(base, names.sets, names), name.c_str(), names);
    folders.recordings = inFolder(inFolder(base, names.setRecordings, names), name.c_str(), names);
    why = madeFolder(folders.data, "the set's folder");
    if (why.empty()) why = madeFolder(folders.recordings, "the set's recordings folder");
    return why.empty() ? seedSet(set, facts, folders.data) : why;
}

std::string findRecording(const std::string& name, const std::string& recordings, DesktopSystem system,
                          std::string& found) {
    std::string why;
    found.clear();
    if (fileThere(name, why)) found = name;
    if (!why.empty() || !found.empty()) return why;
    bool lookedUp = isBareName(name, system) && !name.empty() && !recordings.empty();
    std::string inRecordings = lookedUp ? recordings + desktopNames(system).separator + name : "";
    if (lookedUp && fileThere(inRecordings, why)) found = inRecordings;
    if (!why.empty() || !found.empty()) return why;
    return shownText(name) + ": no such file" +
           (lookedUp ? ", here or in the recordings folder " + shownText(recordings) : "");
}

RecordTarget recordTargetOf(const GameOptions& options, const PlayerFolders& folders) {
    RecordTarget record = options.record;
    if (!record.file.empty()) record.file = fullPathOf(record.file);
    if (!record.folder.empty()) record.folder = fullPathOf(record.folder);
    if (!recordsGames(options)) record.folder = folders.recordings;
    return record;
}

std::string packFolder(const DesktopFacts& facts, const std::string& pack) {
    if (isFullPath(pack, facts.system)) return pack;
    return facts.programFolder + desktopNames(facts.system).separator + pack;
}

std::string failureText(DesktopSystem system, const std::string& reason) {
    return std::string(desktopNames(system).program) + ": " + shownText(reason) + "\n";
}
