// Level links: a level file's 384 bytes, and a way through it, in the fragment of a URL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/directions.h"
#include "replay/link_bits.h"

constexpr char LINK_MARK = 'K';                  // the first character of a link's fragment
constexpr char LINK_VERSION = '1';               // the second: the version of what follows
constexpr std::size_t LINK_MOVES_LIMIT = 20000;  // the longest way a link holds

// What a link carries.
struct LevelLink {
    std::string level;             // the level file's first 384 bytes, as the game reads them
    std::vector<Direction> moves;  // the arrow keys of a way through it, none for a level alone
};

// The fragment of the link (without its "#"): "K1" and the level and its way
// in URL-safe letters. The level must be 384 bytes, the moves at most
// LINK_MOVES_LIMIT and none of them NONE.
std::string linkFragmentOf(const LevelLink& link);

// What a link read is worth.
enum class LinkFault {
    READ,             // the level (and its way) was read
    NOT_A_LINK,       // the fragment does not start with the mark
    UNKNOWN_VERSION,  // a version this program cannot read
    CUT,              // it ends before its bytes do
    DAMAGED,          // a letter that is none, bytes past its end, a wrong checksum
    NO_LEVEL,         // whole and unchanged, but what it holds is no level and way
};

struct LinkRead {
    LinkFault fault = LinkFault::NOT_A_LINK;
    LevelLink link;       // when read
    std::string message;  // one line saying what is wrong, when not read
};

// Reads a link: a whole URL, the fragment with its "#", or the fragment
// alone; whatever stands before the first "#" is not looked at.
LinkRead readLevelLink(std::string_view text);

// The part of a text a link is read from: after its first "#", or all of it.
std::string_view linkFragment(std::string_view text);

// The 384 bytes of a level as a link codes them (the cells plain or against
// their neighbours, whichever is shorter, then the 104 bytes after them), for
// a link that carries more than one level.
void writeLevelBits(BitWriter& out, std::string_view level);

// Reads what writeLevelBits wrote and appends the 384 bytes to `level`; false
// when the bits run out or hold no level.
bool readLevelBits(BitReader& in, std::string& level);
