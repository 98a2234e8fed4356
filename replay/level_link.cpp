// The level link's format, version 1: the frame, the board's cells coded against their neighbours, the way.
#include "replay/level_link.h"

#include <array>
#include <cctype>
#include <optional>

#include "game/level_file.h"
#include "kit/tile_kinds.h"
#include "replay/link_bits.h"

namespace {

// The plain code of a byte is its tile code in four bits; the one value left
// over says that the byte itself follows. A sixteenth tile kind needs a new
// version of the link.
static_assert(TILE_CODE_COUNT < 16, "a level link codes a tile in four bits, one value kept for other bytes");
constexpr std::uint32_t PLAIN_OTHER_BYTE = 15;
constexpr int TRAILER_LENGTH = LEVEL_TEXT_LENGTH - BOARD_CELLS;  // 104: blanks, as the editor saves them
constexpr std::size_t BODY_LIMIT = 8192;                         // far past the longest body, limit of moves included

// The tiles most levels are made of, each coded in two bits; the fourth value
// says that the plain code follows.
constexpr std::array<TileCode, 3> COMMON_TILES = {TILE_WALL, TILE_WAY, TILE_WATER};
constexpr std::uint32_t NOT_COMMON = 3;

// How the cells are coded: each on its own, or against its neighbours.
enum class CellCoding : std::uint32_t { PLAIN = 0, NEIGHBOURS = 1 };

char wallCharacter() {
    return TILE_KINDS[TILE_WALL].character;
}

// ---- Writing -------------------------------------------------------------------

void writePlain(BitWriter& out, char byte) {
    std::optional<TileCode> code = tileCodeOfCharacter(byte);
    writeBits(out, code ? static_cast<std::uint32_t>(*code) : PLAIN_OTHER_BYTE, 4);
    if (!code) writeBits(out, static_cast<unsigned char>(byte), 8);
}

void writeCommonOrPlain(BitWriter& out, char byte) {
    std::optional<TileCode> code = tileCodeOfCharacter(byte);
    for (std::size_t k = 0; k < COMMON_TILES.size(); ++k) {
        if (code && *code == COMMON_TILES[k]) return writeBits(out, static_cast<std::uint32_t>(k), 2);
    }
    writeBits(out, NOT_COMMON, 2);
    writePlain(out, byte);
}

// The cell's left and upper neighbours; the board's edge counts as wall.
struct Neighbours {
    char left;
    char above;
};

Neighbours neighboursOf(std::string_view cells, int n) {
    return {n % BOARD_COLUMNS != 0 ? cells[n - 1] : wallCharacter(),
            n >= BOARD_COLUMNS ? cells[n - BOARD_COLUMNS] : wallCharacter()};
}

// "0": as the left one; "10": as the one above (asked only when the two
// differ); "1" or "11" then the common or plain code.
void writeAgainstNeighbours(BitWriter& out, char byte, Neighbours near) {
    writeBits(out, byte == near.left ? 0 : 1, 1);
    if (byte == near.left) return;
    if (near.left != near.above) {
        writeBits(out, byte == near.above ? 0 : 1, 1);
        if (byte == near.above) return;
    }
    writeCommonOrPlain(out, byte);
}

void writeCells(BitWriter& out, std::string_view cells, CellCoding coding) {
    writeBits(out, static_cast<std::uint32_t>(coding), 1);
    for (int n = 0; n < BOARD_CELLS; ++n) {
        if (coding == CellCoding::PLAIN) writePlain(out, cells[n]);
        else writeAgainstNeighbours(out, cells[n], neighboursOf(cells, n));
    }
}

// "0": blanks only, as the editor writes them; "1" then each byte: "0" as the
// one before (a blank before the first), "1" and the byte.
void writeTrailer(BitWriter& out, std::string_view trailer) {
    bool blank = trailer.find_first_not_of(' ') == std::string_view::npos;
    writeBits(out, blank ? 0 : 1, 1);
    if (blank) return;
    char before = ' ';
    for (char byte : trailer) {
        writeBits(out, byte == before ? 0 : 1, 1);
        if (byte != before) writeBits(out, static_cast<unsigned char>(byte), 8);
        before = byte;
    }
}

// "0": no way; "1", the number of moves, two bits a move.
void writeMoves(BitWriter& out, const std::vector<Direction>& moves) {
    writeBits(out, moves.empty() ? 0 : 1, 1);
    if (moves.empty()) return;
    writeGamma(out, static_cast<std::uint32_t>(moves.size()));
    for (Direction d : moves) writeBits(out, static_cast<std::uint32_t>(d) - 1, 2);
}

std::string bodyOf(const LevelLink& link, CellCoding coding) {
    BitWriter out;
    std::string_view level = link.level;
    writeCells(out, level.substr(0, BOARD_CELLS), coding);
    writeTrailer(out, level.substr(BOARD_CELLS, TRAILER_LENGTH));
    writeMoves(out, link.moves);
    return out.bytes;
}

// ---- Reading -------------------------------------------------------------------

std::optional<char> readPlain(BitReader& in) {
    std::optional<std::uint32_t> code = readBits(in, 4);
    if (!code) return std::nullopt;
    if (*code != PLAIN_OTHER_BYTE) {
        const TileKind* kind = tileKind(static_cast<int>(*code));
        if (!kind) return std::nullopt;
        return kind->character;
    }
    std::optional<std::uint32_t> byte = readBits(in, 8);
    if (!byte) return std::nullopt;
    return static_cast<char>(*byte);
}

std::optional<char> readCommonOrPlain(BitReader& in) {
    std::optional<std::uint32_t> common = readBits(in, 2);
    if (!common) return std::nullopt;
    if (*common == NOT_COMMON) return readPlain(in);
    return TILE_KINDS[static_cast<std::size_t>(COMMON_TILES[*common])].character;
}

std::optional<char> readAgainstNeighbours(BitReader& in, Neighbours near) {
    std::optional<std::uint32_t> other = readBits(in, 1);
    if (!other) return std::nullopt;
    if (*other == 0) return near.left;
    if (near.left != near.above) {
        std::optional<std::uint32_t> notAbove = readBits(in, 1);
        if (!notAbove) return std::nullopt;
        if (*notAbove == 0) return near.above;
    }
    return readCommonOrPlain(in);
}

bool readCells(BitReader& in, std::string& level) {
    std::optional<std::uint32_t> coding = readBits(in, 1);
    if (!coding) return false;
    for (int n = 0; n < BOARD_CELLS; ++n) {
        std::optional<char> byte = *coding == static_cast<std::uint32_t>(CellCoding::PLAIN)
                                       ? readPlain(in)
                                       : readAgainstNeighbours(in, neighboursOf(level, n));
        if (!byte) return false;
        level += *byte;
    }
    return true;
}

bool readTrailer(BitReader& in, std::string& level) {
    std::optional<std::uint32_t> coded = readBits(in, 1);
    if (!coded) return false;
    char before = ' ';
    for (int k = 0; k < TRAILER_LENGTH; ++k) {
        std::optional<std::uint32_t> changed = *coded ? readBits(in, 1) : 0u;
        if (!changed) return false;
        if (*changed) {
            std::optional<std::uint32_t> byte = readBits(in, 8);
            if (!byte) return false;
            before = static_cast<char>(*byte);
        }
        level += before;
    }
    return true;
}

bool readMoves(BitReader& in, std::vector<Direction>& moves) {
    std::optional<std::uint32_t> any = readBits(in, 1);
    if (!any) return false;
    if (*any == 0) return true;
    std::optional<std::uint32_t> count = readGamma(in, LINK_MOVES_LIMIT);
    if (!count) return false;
    for (std::uint32_t k = 0; k < *count; ++k) {
        std::optional<std::uint32_t> move = readBits(in, 2);
        if (!move) return false;
        moves.push_back(static_cast<Direction>(*move + 1));
    }
    return true;
}

// The level and its way from a body whose checksum is right; nothing unless
// the body holds exactly them and its last byte's padding.
std::optional<LevelLink> linkOfBody(std::string_view body) {
    BitReader in{body};
    LevelLink link;
    if (!readLevelBits(in, link.level) || !readMoves(in, link.moves)) return std::nullopt;
    if (!onlyPaddingLeft(in)) return std::nullopt;
    return link;
}

LinkRead fault(LinkFault fault, std::string message) {
    LinkRead read;
    read.fault = fault;
    read.message = std::move(message);
    return read;
}

constexpr int LENGTH_GROUPS = 2;  // the body's length in at most two groups of seven bits

LinkRead readFrame(std::string_view frame, bool exact) {
    FrameRead read = readFramedBody(frame, LENGTH_GROUPS, BODY_LIMIT);
    switch (read.fault) {
        case FrameFault::CUT: return fault(LinkFault::CUT, "the level link is cut short");
        case FrameFault::TOO_LONG: return fault(LinkFault::DAMAGED, "the level link is damaged");
        case FrameFault::PAST_END:
            return fault(LinkFault::DAMAGED, "the level link is damaged: it goes on past its end");
        case FrameFault::CHECKSUM:
        case FrameFault::WHOLE: break;
    }
    if (!exact) {
        return fault(LinkFault::DAMAGED, "the level link is damaged: its last letter is none it can end in");
    }
    if (read.fault == FrameFault::CHECKSUM) {
        return fault(LinkFault::DAMAGED, "the level link is damaged: its checksum is wrong");
    }
    std::optional<LevelLink> link = linkOfBody(read.body);
    if (!link) return fault(LinkFault::NO_LEVEL, "the level link holds no valid level");
    LinkRead done;
    done.fault = LinkFault::READ;
    done.link = std::move(*link);
    return done;
}

}  // namespace

std::string linkFragmentOf(const LevelLink& link) {
    std::string plain = bodyOf(link, CellCoding::PLAIN);
    std::string neighbours = bodyOf(link, CellCoding::NEIGHBOURS);
    const std::string& body = neighbours.size() < plain.size() ? neighbours : plain;
    return std::string{LINK_MARK, LINK_VERSION} + base64UrlOf(framedBody(body));
}

void writeLevelBits(BitWriter& out, std::string_view level) {
    BitWriter plain, neighbours;
    for (CellCoding coding : {CellCoding::PLAIN, CellCoding::NEIGHBOURS}) {
        BitWriter& part = coding == CellCoding::PLAIN ? plain : neighbours;
        writeCells(part, level.substr(0, BOARD_CELLS), coding);
        writeTrailer(part, level.substr(BOARD_CELLS, TRAILER_LENGTH));
    }
    appendBits(out, bitCount(neighbours) < bitCount(plain) ? neighbours : plain);
}

bool readLevelBits(BitReader& in, std::string& level) {
    return readCells(in, level) && readTrailer(in, level);
}

std::string_view linkFragment(std::string_view text) {
    std::size_t hash = text.find('#');
    return hash == std::string_view::npos ? text : text.substr(hash + 1);
}

LinkRead readLevelLink(std::string_view text) {
    std::string_view fragment = linkFragment(text);
    if (fragment.empty()) return fault(LinkFault::NOT_A_LINK, "no level link: nothing follows \"#\"");
    if (fragment[0] != LINK_MARK) {
        return fault(LinkFault::NOT_A_LINK, "no level link: its part after \"#\" does not start with K");
    }
    if (fragment.size() < 2 || !std::isalnum(static_cast<unsigned char>(fragment[1]))) {
        return fault(LinkFault::NOT_A_LINK, "no level link: K is not followed by a version");
    }
    if (fragment.size() == 2 && fragment[1] == LINK_VERSION) {
        return fault(LinkFault::NOT_A_LINK, "no level link: nothing follows its version");
    }
    if (fragment[1] != LINK_VERSION) {
        return fault(LinkFault::UNKNOWN_VERSION, std::string("a level link of version ") + fragment[1] +
                                                     ", which this program cannot read (it reads version " +
                                                     LINK_VERSION + ")");
    }
    std::optional<Base64UrlBytes> frame = bytesOfBase64Url(fragment.substr(2));
    if (!frame) return fault(LinkFault::DAMAGED, "the level link is damaged: it holds letters a link has not");
    return readFrame(frame->bytes, frame->exact);
}
