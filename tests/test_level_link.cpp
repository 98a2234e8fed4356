// Tests of level links: levels and ways there and back byte for byte, their length, and every way a link is refused.
#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "replay/level_link.h"
#include "replay/link_bits.h"
#include "tests/support/game_test_support.h"

namespace {

constexpr std::size_t LINK_LENGTH_BOUND = 197;  // any level of tile characters and blanks, "K1" included

// The position of a character is its tile code, which the boards of a single tile in roundTrips
// rely on.
const std::string TILE_CHARACTERS = "0123456789ABCDE";

// A level of 280 cells cycling through `cells`, then `trailer` repeated to 104 bytes.
std::string levelCycling(const std::string& cells, const std::string& trailer = " ") {
    // The growing size serves as the position: with "03" the cells read 0, 3, 0, 3. The trailer
    // counts from 280, so it begins with its own first character whatever the cells were.
    std::string level;
    while (level.size() < 280) level += cells[level.size() % cells.size()];
    while (level.size() < 384) level += trailer[(level.size() - 280) % trailer.size()];
    return level;
}

// The seed is fixed and std::mt19937 is defined to the bit by the standard, so a failing level
// comes back the same on the next run.
std::string randomLevel(unsigned seed, const std::string& alphabet) {
    std::mt19937 random(seed);
    std::string cells;
    for (int n = 0; n < 280; ++n) cells += alphabet[random() % alphabet.size()];
    return levelCycling(cells);
}

// Values 0 to 255 come first and then 0 to 127 again, which puts bytes that are no tiles both
// among the 280 cells and in the tail.
std::string everyByte() {
    std::string bytes;
    for (int b = 0; b < 384; ++b) bytes += static_cast<char>(b % 256);
    return bytes;
}

// The directions are numbered 1 to 4, hence the + 1: nine moves are 1, 2, 3, 4, 1, 2, 3, 4, 1. The
// way need not be playable, since a link carries moves without playing them.
std::vector<Direction> movesCycling(std::size_t count) {
    std::vector<Direction> moves;
    for (std::size_t k = 0; k < count; ++k) moves.push_back(static_cast<Direction>(k % 4 + 1));
    return moves;
}

// An empty list of moves stands for a link with the level alone.
struct RoundTrip {
    std::string what;
    std::string level;
    std::vector<Direction> moves;
    bool tilesAndBlanks;  // a level the editor could have saved: the link is short
};

// GoogleTest finds this overload through the type's namespace and uses it to show a parameter.
// Without it the struct would be printed as raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* out) {
    *out << '"' << c.what << '"';
}

// The last field switches on the length check. It is false for levels with other bytes, and also
// for the longest way, whose level is plain tiles but whose moves take room of their own.
std::vector<RoundTrip> roundTrips() {
    std::vector<RoundTrip> cases = {
        {"every tile code in reading order", levelCycling(TILE_CHARACTERS), {}, true},
        {"random tiles, which no neighbour foretells", randomLevel(7, TILE_CHARACTERS), {}, true},
        {"random walls, way and water", randomLevel(8, "037"), {}, true},
        {"cells that hold no tile character", levelCycling("0a3\x00z\xff 9"), {}, false},
        {"a tail of zero bytes", levelCycling("03", std::string(1, '\0')), {}, false},
        {"a tail of line breaks and text", levelCycling("03", "\r\nlevel by me"), {}, false},
        {"every byte value", everyByte(), {}, false},
        {"a level with one move", levelOf({"28"}), {Direction::RIGHT}, true},
        {"a level with moves of every direction", levelOf({"2333", "3333"}), movesCycling(9), true},
        {"the longest way a link holds", levelOf({"28"}), movesCycling(LINK_MOVES_LIMIT), false},
    };
    // A board of one repeated tile is tried for each code, so no single code can be lost or
    // mistaken for another.
    for (int code = 0; code < TILE_CODE_COUNT; ++code) {
        cases.push_back({"a board of tile code " + std::to_string(code) + " alone",
                         levelCycling(std::string(1, TILE_CHARACTERS[code])),
                         {},
                         true});
    }
    return cases;
}

class LinkRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Writes a case as a link and reads it back from a whole address. The fragment comes without its
// '#', which is added here, and may hold only letters that an address carries unescaped.
TEST_P(LinkRoundTrip, GivesBackTheLevelByteForByteAndItsWay) {
    const RoundTrip& c = GetParam();
    ASSERT_EQ(c.level.size(), 384u);
    std::string fragment = linkFragmentOf({c.level, c.moves});
    EXPECT_EQ(fragment.substr(0, 2), "K1");
    EXPECT_EQ(fragment.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    if (c.tilesAndBlanks) {
        EXPECT_LT(fragment.size(), LINK_LENGTH_BOUND);
    }
    LinkRead read = readLevelLink("https://example.org/kestrano/#" + fragment);
    // The level and moves mean something only after a reading without fault, so the test stops
    // here otherwise and shows the reader's message.
    ASSERT_EQ(read.fault, LinkFault::READ) << read.message;
    EXPECT_EQ(read.link.level, c.level);
    EXPECT_EQ(read.link.moves, c.moves);
}

// The test names are made from the descriptions. GoogleTest needs them to differ within a suite,
// so a new case needs a description of its own.
INSTANTIATE_TEST_SUITE_P(Levels, LinkRoundTrip, ::testing::ValuesIn(roundTrips()), caseNameFromWhat<RoundTrip>);

TEST(LevelLink, EveryPackLevelGoesThereAndBackByteForByteInFewerThan120Letters) {
    std::vector<std::string> files = packLevelFiles();
    // With no files the loop below would check nothing and still pass.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::string level = readFile(file).substr(0, 384);
        std::string fragment = linkFragmentOf({level, {}});
        EXPECT_LT(fragment.size(), 120u) << file;
        // The reader also takes a bare fragment, as long as the '#' stands before it.
        LinkRead read = readLevelLink("#" + fragment);
        ASSERT_EQ(read.fault, LinkFault::READ) << file << ": " << read.message;
        EXPECT_EQ(read.link.level, level) << file;
        EXPECT_TRUE(read.link.moves.empty()) << file;
    }
}

// ---- Refusals -------------------------------------------------------------------

// A frame of the link's bytes around any body, with its right checksum.
std::string linkAroundBody(const std::string& body) {
    // The checksum covers the length byte and the body and follows them high byte first: 0x1234 is
    // added as 0x12, 0x34. As it is right for any body, a refusal comes from what the body holds.
    // The length is one byte here, so the body must stay under 256 bytes.
    std::string frame = std::string(1, static_cast<char>(body.size())) + body;
    std::uint16_t sum = checksum16(frame);
    return "#K1" + base64UrlOf(frame + static_cast<char>(sum >> 8) + static_cast<char>(sum & 0xFF));
}

// A real link with both a level and moves, on which the refusals and the letter-by-letter tests
// are built. The call to at(0) throws when the pack is empty, rather than reading past the end.
std::string packLink() {
    return "#" + linkFragmentOf({readFile(packLevelFiles().at(0)).substr(0, 384), movesCycling(5)});
}

// A text handed to the reader and the kind of fault that it must name.
struct Refusal {
    const char* what;
    std::string text;
    LinkFault fault;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << '"' << c.what << '"';
}

std::vector<Refusal> refusals() {
    std::string link = packLink();
    std::string body = bytesOfBase64Url(link.substr(3))->bytes;
    std::string validBody = body.substr(2, body.size() - 4);  // without its length byte(s) and checksum
    return {
        {"nothing", "", LinkFault::NOT_A_LINK},
        {"an address without a fragment", "https://example.org/kestrano/", LinkFault::NOT_A_LINK},
        {"an empty fragment", "https://example.org/#", LinkFault::NOT_A_LINK},
        {"a fragment of another kind", "#top", LinkFault::NOT_A_LINK},
        {"the mark alone", "#K", LinkFault::NOT_A_LINK},
        {"the mark and version alone", "#K1", LinkFault::NOT_A_LINK},
        {"a later version", "#K2" + link.substr(3), LinkFault::UNKNOWN_VERSION},
        {"a letter that base64url has not", link.substr(0, 10) + "+" + link.substr(11), LinkFault::DAMAGED},
        {"a padding sign", link + "=", LinkFault::DAMAGED},
        {"letters past its end", link + "AAAA", LinkFault::DAMAGED},
        {"a letter changed", link.substr(0, 20) + (link[20] == 'Q' ? 'R' : 'Q') + link.substr(21), LinkFault::DAMAGED},
        {"a body that ends inside its cells", linkAroundBody(validBody.substr(0, 20)), LinkFault::NO_LEVEL},
        {"a body with bits after its way", linkAroundBody(validBody + "\xff"), LinkFault::NO_LEVEL},
        {"a body whose padding is not zero",
         linkAroundBody(validBody.substr(0, validBody.size() - 1) + static_cast<char>(validBody.back() | 1)),
         LinkFault::NO_LEVEL},
    };
}

class LinkRefusal : public ::testing::TestWithParam<Refusal> {};

// The message must be there and fit on one line, as a status line or a terminal would show it. The
// text of the message is not fixed.
TEST_P(LinkRefusal, IsToldInOneLine) {
    const Refusal& c = GetParam();
    LinkRead read = readLevelLink(c.text);
    EXPECT_EQ(read.fault, c.fault) << read.message;
    EXPECT_FALSE(read.message.empty());
    EXPECT_EQ(read.message.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Links, LinkRefusal, ::testing::ValuesIn(refusals()), caseNameFromWhat<Refusal>);

TEST(LevelLink, EveryCutOfALinkIsToldAsCut) {
    std::string link = packLink();
    for (std::size_t length = 4; length < link.size(); ++length) {
        EXPECT_EQ(readLevelLink(link.substr(0, length)).fault, LinkFault::CUT) << length << " letters";
    }
}

// Puts each of the 63 other letters at each place after "#K1". Only READ is ruled out: a change
// may hit the length, the body or the checksum, so the kind of fault is left open. The last letter
// counts too, where spare bits could change without changing a byte.
TEST(LevelLink, NoLetterOfALinkCanChangeUnnoticed) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string link = packLink();
    for (std::size_t at = 3; at < link.size(); ++at) {
        for (char letter : letters) {
            if (letter == link[at]) continue;
            std::string changed = link;
            changed[at] = letter;
            EXPECT_NE(readLevelLink(changed).fault, LinkFault::READ) << "letter " << at << " as " << letter;
        }
    }
}

}  // namespace
