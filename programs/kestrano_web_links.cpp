// The page's level links (platform/web/page/level_links.js): read and written by the program's own codec (web.cmake
// exports each function), and a link's way watched.
#include "programs/kestrano_web_links.h"

#include <string>
#include <vector>

#include "game/directions.h"
#include "game/level_check.h"
#include "game/level_file.h"
#include "replay/level_link.h"
#include "replay/level_set.h"
#include "replay/level_ways.h"
#include "replay/replay_file.h"
#include "shell/replay_watch.h"

namespace {

// The last link read, which the calls after webReadLink tell of.
LinkRead lastRead;

// The last level set read, and its levels one after the other, which the calls after webReadSetLink and
// webReadSetFile tell of.
SetRead lastSet;
std::string lastSetLevels;

int keepSet(SetRead read) {
    lastSet = std::move(read);
    lastSetLevels.clear();
    for (const SetLevel& level : lastSet.set.levels) lastSetLevels += level.level;
    return lastSet.fault == SetFault::READ ? 1 : 0;
}

// A way that reaches no exit, or one before its end, was written by no writer
// of links: the link holds no level the page can show won.
std::string wayFault(const LevelLink& link) {
    if (link.moves.empty()) return "";
    WayCheck way = checkWay(link.level, link.moves);
    if (way.verdict == WayVerdict::WINS) return "";
    return "the level link holds no valid level: its way does not win the level";
}

// The moves as the key codes of their arrow keys, packed as a replay packs them.
std::string keyCodesOf(const std::vector<Direction>& moves) {
    std::string keys;
    for (Direction d : moves) keys += pcKeyCode(directionRow(d).key);
    return keys;
}

}  // namespace

int watchLinkedWay(const char* text) {
    LinkRead read = readLevelLink(text);
    if (read.fault != LinkFault::READ || read.link.moves.empty()) return 1;
    Replay replay;
    replay.levels.push_back(ReplayLevel{read.link.level, keyCodesOf(read.link.moves)});
    watchReplay(replay);  // as kestrano --replay watches, in the window
    return 0;
}

extern "C" {

// Reads the link in `text` (a whole address, or its part from "#"): 1 when it
// holds a level (and perhaps a way that wins it), 0 when not; until the next
// read, webLinkMessage, webLinkLevel and webLinkMoveCount tell of it.
int webReadLink(const char* text) {
    lastRead = readLevelLink(text);
    if (lastRead.fault != LinkFault::READ) return 0;
    lastRead.message = wayFault(lastRead.link);
    if (lastRead.message.empty()) return 1;
    lastRead.fault = LinkFault::NO_LEVEL;
    return 0;
}

// One line saying what is wrong with the link last read, when it holds no level.
const char* webLinkMessage() {
    return lastRead.message.c_str();
}

// The level's 384 bytes, when the link last read holds one.
const char* webLinkLevel() {
    return lastRead.link.level.data();
}

// The moves of its way; 0 for a level alone.
int webLinkMoveCount() {
    return static_cast<int>(lastRead.link.moves.size());
}

// The ways a recorded game won its levels by, for links: a line for each such
// level, its number in the game, its moves and the part after "#" of its link,
// between blanks; "" for a replay that cannot be read or won no level that way.
// It lasts until the next call.
const char* webRecordedWays(const char* bytes, int length) {
    static std::string lines;
    lines.clear();
    ReplayRead read = decodeReplay(std::string_view(bytes, static_cast<std::size_t>(length)));
    if (read.fault != ReplayFault::READ) return lines.c_str();
    for (std::size_t n = 0; n < read.replay.levels.size(); ++n) {
        const ReplayLevel& level = read.replay.levels[n];
        std::optional<RecordedWay> way = wonWayOf(level);
        if (!way) continue;
        const std::vector<Direction>& moves = way->moves;
        lines += std::to_string(n + 1) + " " + std::to_string(moves.size()) + " " +
                 linkFragmentOf(LevelLink{level.text, moves}) + "\n";
    }
    return lines.c_str();
}

// The part after "#" of the link of the level file whose first 384 bytes are
// at `level`; it lasts until the next call.
const char* webLevelLink(const char* level) {
    static std::string fragment;
    fragment = linkFragmentOf(LevelLink{std::string(level, LEVEL_TEXT_LENGTH), {}});
    return fragment.c_str();
}

// Reads the level set link in `text` ("#KS1...", or a whole address): 1 when it holds a set, 0 when not;
// until the next read of a set, webSetMessage, webSetTitle, webSetLevelCount and webSetLevels tell of it.
int webReadSetLink(const char* text) {
    return keepSet(readSetLink(text));
}

// As webReadSetLink, for the bytes of a level set file.
int webReadSetFile(const char* bytes, int length) {
    return keepSet(decodeLevelSet(std::string_view(bytes, static_cast<std::size_t>(length))));
}

// One line saying what is wrong with the set last read, when it holds none.
const char* webSetMessage() {
    return lastSet.message.c_str();
}

// The set's title and, where it has one, its author: "Caves" by A. Author.
const char* webSetTitle() {
    static std::string words;
    words = "\"" + lastSet.set.title + "\"" + (lastSet.set.author.empty() ? "" : " by " + lastSet.set.author);
    return words.c_str();
}

// The name of the set's folder, the same on every system (setFolderName): a kept set's in the page.
const char* webSetFolderName() {
    static std::string name;
    name = setFolderName(lastSet.set);
    return name.c_str();
}

int webSetLevelCount() {
    return static_cast<int>(lastSet.set.levels.size());
}

// The set's levels, each its 384 bytes, level 1 first.
const char* webSetLevels() {
    return lastSetLevels.data();
}
}
