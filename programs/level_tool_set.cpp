// kestrano-level set: a folder's LEVEL1.KSL, LEVEL2.KSL, ... with a title, an author and level names, as one file.
#include <cstdio>

#include "game/level_file.h"
#include "kit/shown_text.h"
#include "programs/level_tool.h"
#include "programs/tool_files.h"
#include "replay/level_set.h"

namespace {

constexpr const char* NAMES_FILE = "NAMES.TXT";  // in DIR: line n names level n
constexpr const char* UNTITLED = "Levels";       // the title of a set whose folder has no name of its own

struct SetOptions {
    std::string dir;
    std::string file;
    std::string title;
    std::string author;
};

// The lines of DIR's NAMES.TXT (CR LF or LF), none when it is missing.
std::vector<std::string> levelNames(const std::string& dir) {
    std::optional<std::string> text = readWholeFile(dir + "/" + NAMES_FILE);
    std::vector<std::string> names;
    std::size_t at = 0;
    while (text && at < text->size()) {
        std::size_t end = text->find('\n', at);
        std::string line = text->substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        names.push_back(line);
        at = end == std::string::npos ? text->size() : end + 1;
    }
    while (!names.empty() && names.back().empty()) names.pop_back();
    return names;
}

// LEVEL1.KSL, LEVEL2.KSL, ... of DIR, as the game finds them, up to the first that gives no level; one past the
// limit, for the set's check to refuse.
std::vector<SetLevel> folderLevels(const std::string& dir) {
    std::vector<SetLevel> levels;
    for (std::string& level : folderLevelTexts(dir, SET_LEVELS_LIMIT + 1)) levels.push_back({"", std::move(level)});
    return levels;
}

// The set of the folder; the reason when it makes none.
std::optional<std::string> folderSetOf(const SetOptions& options, LevelSet& set) {
    set.title = options.title.empty() ? folderTitle(options.dir) : options.title;
    set.author = options.author;
    std::vector<std::string> names;
    std::string why = fileStepFailure([&] {
        set.levels = folderLevels(options.dir);
        names = levelNames(options.dir);
    });
    if (!why.empty()) return why;
    if (set.levels.empty()) return shownText(options.dir) + ": no LEVEL1.KSL, the first level of a set";
    if (names.size() > set.levels.size()) {
        return shownText(options.dir) + "/" + NAMES_FILE + ": " + std::to_string(names.size()) + " names for " +
               std::to_string(set.levels.size()) + " levels";
    }
    for (std::size_t n = 0; n < names.size(); ++n) set.levels[n].name = names[n];
    std::string fault = setFault(set);
    if (!fault.empty()) return shownText(options.dir) + ": " + fault;
    return std::nullopt;
}

}  // namespace

const CommandTable SET_COMMAND = {
    .program = LEVEL_TOOL,
    .command = "set",
    .about =
        "a level set file of DIR's LEVEL1.KSL, LEVEL2.KSL, ... up to the first missing one: its\n"
        "title, its author and a name for each level from DIR's NAMES.TXT (line n names level n;\n"
        "an empty line, no name). Texts are printable ASCII: a title of 1 to 64 characters, an\n"
        "author of up to 64, a name of up to 40; at most 99 levels.",
    .options = {{.name = "--title", .value = "TEXT", .help = "the set's title (default the folder's name)"},
                {.name = "--author", .value = "TEXT", .help = "the set's author (default none)"}},
    .arguments = {{.name = "DIR", .help = "the folder of levels"}, {.name = "SET.KSS", .help = "the set file written"}},
    .run = runSet,
};

int runSet(const CommandLine& line) {
    SetOptions options{line.argument(0), line.argument(1), line.text("--title"), line.text("--author")};
    LevelSet set;
    if (std::optional<std::string> why = folderSetOf(options, set)) return failed(*why);
    std::string why = fileStepFailure([&] { writeFileExactly(options.file, encodeLevelSet(set)); });
    if (!why.empty()) return failed("the level set is not written: " + why);
    std::printf("%s: %zu levels, \"%s\"\n", shownText(options.file).c_str(), set.levels.size(),
                shownText(set.title).c_str());
    return STATUS_OK;
}

std::optional<LevelSet> readSetFile(const std::string& path, std::string& why) {
    std::optional<FileHead> head = readHead(path, SET_FILE_LIMIT + 1, why);
    if (!head) return std::nullopt;
    SetRead read = decodeLevelSet(head->bytes);
    if (read.fault == SetFault::READ) return read.set;
    why = shownText(path) + ": " + read.message;
    return std::nullopt;
}

bool isSetFile(const std::string& path) {
    std::string why;
    std::optional<FileHead> head = readHead(path, SET_MAGIC.size(), why);
    return head && head->bytes == SET_MAGIC;
}

bool isReadableFile(const std::string& path) {
    std::string why;
    return readHead(path, SET_MAGIC.size(), why).has_value();
}

std::optional<LevelSet> readSetOrFolder(const std::string& path, std::string& why) {
    if (isReadableFile(path)) return readSetFile(path, why);
    SetOptions options;
    options.dir = path;
    LevelSet set;
    if (std::optional<std::string> fault = folderSetOf(options, set)) {
        why = *fault;
        return std::nullopt;
    }
    return set;
}

std::string folderTitle(const std::string& dir) {
    std::string whole;
    fileStepFailure([&] { whole = wholePathOf(dir); });
    std::string name = whole.substr(whole.find_last_of('/') + 1);
    return !name.empty() && setTextFits(name, SET_TITLE_LIMIT) ? name : UNTITLED;
}
