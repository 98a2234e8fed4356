// Level sets: an ordered set of levels with its title, author and level names, as one file and as one link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view SET_MAGIC = "KSLEVSET";
constexpr std::uint16_t SET_FORMAT_VERSION = 1;
constexpr std::size_t SET_LEVELS_LIMIT = 99;        // levels in a set: LEVEL1.KSL to LEVEL99.KSL
constexpr std::size_t SET_TITLE_LIMIT = 64;         // characters of the title (at least one)
constexpr std::size_t SET_AUTHOR_LIMIT = 64;        // characters of the author (none for no author)
constexpr std::size_t SET_NAME_LIMIT = 40;          // characters of a level's name (none for no name)
constexpr std::string_view SET_EXTENSION = ".KSS";  // a set file's name ends so
constexpr char SET_LINK_KIND = 'S';                 // a set link's fragment: "K", this, then its version
constexpr char SET_LINK_VERSION = '1';

// One level of a set.
struct SetLevel {
    std::string name;   // "" when the author gave none
    std::string level;  // the level file's first 384 bytes, as the game reads them
};

struct LevelSet {
    std::string title;
    std::string author;
    std::vector<SetLevel> levels;  // level 1 first
};

// The longest set file: every text and level at its limit.
constexpr std::size_t SET_FILE_LIMIT = SET_MAGIC.size() + 2 + 1 + SET_TITLE_LIMIT + 1 + SET_AUTHOR_LIMIT + 1 +
                                       SET_LEVELS_LIMIT * (1 + SET_NAME_LIMIT + 384);

// Whether the text can stand as a set's title, author or level name: at most
// `limit` characters, each a printable ASCII character (blank to "~").
bool setTextFits(std::string_view text, std::size_t limit);

// Why the set cannot be written (a text too long or of other characters, no
// title, no level or too many, a level not 384 bytes), or "" when it can.
std::string setFault(const LevelSet& set);

// The set file's bytes and its link's fragment (without its "#"); the set must have no fault.
std::string encodeLevelSet(const LevelSet& set);
std::string setLinkFragmentOf(const LevelSet& set);

enum class SetFault {
    READ,
    NOT_A_SET,        // no magic, or no set link
    UNKNOWN_VERSION,  // a version this program cannot read
    CUT,              // it ends inside a field
    OVERSIZED,        // bytes follow its last level, or it is longer than any set
    DAMAGED,          // a field out of range; for a link a wrong letter or checksum too
};

struct SetRead {
    SetFault fault = SetFault::NOT_A_SET;
    LevelSet set;
    std::string message;  // one line saying what is wrong, when not read
};

// The name of the folder a set is played in, safe on every system: its title, then " by " and its author when
// it has one, each ASCII letter or digit kept in capitals and each run of other characters one "-", none at
// either end, at most SET_FOLDER_NAME_LIMIT characters; "SET" when nothing is left, and "-SET" after a name
// Windows keeps for a device (CON, NUL, COM1, ...). `"Two" by Tester` is TWO-BY-TESTER.
constexpr std::size_t SET_FOLDER_NAME_LIMIT = 32;
std::string setFolderName(const LevelSet& set);

// Reads a set file's bytes (at most SET_FILE_LIMIT + 1 need be given).
SetRead decodeLevelSet(std::string_view bytes);

// Whether the text is a set link ("#KS" and more, or its fragment alone), to be read by readSetLink.
bool looksLikeSetLink(std::string_view text);

// Reads a set link: a whole URL, its fragment with "#", or the fragment alone.
SetRead readSetLink(std::string_view text);
