// Tests of the replay file: a replay there and back, its head alone, and every way a file is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "replay/replay_file.h"
#include "tests/support/game_test_support.h"

namespace {

// A replay of two levels: arrow keys and other keys, the second level lost on a skull.
Replay sampleReplay() {
    Replay replay;
    replay.programVersion = "1.0.0";
    replay.date = "2001-03-07";
    replay.time = "12:34:56";
    // 45296 is 12:34:56 counted in seconds since midnight: 12*3600 + 34*60 + 56. The decoder
    // refuses 86400, so a seed put here has to stay below that.
    replay.drawSeed = 45296;
    replay.drawColour = 3;
    replay.outcome = {GameHow::LOST_NO_LIFE, 1250, 2, 0, 1};
    // The cut to 280 bytes matches the room the board has in the file, from AT_START_BOARD to
    // AT_LEVEL_COUNT.
    replay.startBoard = levelOf({"0123456789ABCDE"}).substr(0, 280);
    // The explicit lengths are needed because the keys hold zero bytes, at which a plain C string
    // would end. A zero and the byte after it make one key, so these 7 bytes are 4 keys and the 2
    // bytes of the second level are 1.
    replay.levels.push_back({levelOf({"2338"}), std::string("\0M\0Mx\0M", 7)});
    replay.levels.push_back({levelOf({"24"}), std::string("\0M", 2)});
    return replay;
}

void expectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.programVersion, b.programVersion);
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.drawSeed, b.drawSeed);
    EXPECT_EQ(a.drawColour, b.drawColour);
    EXPECT_EQ(a.outcome.how, b.outcome.how);
    EXPECT_EQ(a.outcome.score, b.outcome.score);
    EXPECT_EQ(a.outcome.levels, b.outcome.levels);
    EXPECT_EQ(a.outcome.lives, b.outcome.lives);
    EXPECT_EQ(a.outcome.swim, b.outcome.swim);
    EXPECT_EQ(a.startBoard, b.startBoard);
    // The sizes must agree before the loop indexes b.levels. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(a.levels.size(), b.levels.size());
    for (std::size_t n = 0; n < a.levels.size(); ++n) {
        EXPECT_EQ(a.levels[n].text, b.levels[n].text) << "level " << n + 1;
        EXPECT_EQ(a.levels[n].keys, b.levels[n].keys) << "level " << n + 1;
    }
}

TEST(ReplayFile, GoesThereAndBackFieldForField) {
    // The second replay covers the case without levels, where nothing follows the level count.
    Replay empty = sampleReplay();
    empty.levels.clear();
    empty.outcome = {GameHow::WON, 0, 0, 1, 0};
    for (const Replay& replay : {sampleReplay(), empty}) {
        std::string bytes = encodeReplay(replay);
        EXPECT_EQ(bytes.substr(0, 8), "KSREPLAY");
        ReplayRead read = decodeReplay(bytes);
        ASSERT_EQ(read.fault, ReplayFault::READ) << read.message;
        expectSame(read.replay, replay);
        // Encoding the decoded replay again must give the same bytes, which also catches a loss in
        // a field that expectSame does not compare.
        EXPECT_EQ(encodeReplay(read.replay), bytes);
    }
    // Four keys in the first level and one in the second: arrow keys count once although they take
    // two bytes.
    EXPECT_EQ(replayKeyCount(sampleReplay()), 5u);
}

TEST(ReplayFile, ItsHeadGivesTheOutcomeAndTheFirstLevel) {
    std::string bytes = encodeReplay(sampleReplay());
    ReplayHead head;
    ASSERT_TRUE(decodeReplayHead(bytes.substr(0, REPLAY_HEAD_BYTES), head));
    EXPECT_EQ(head.outcome.how, GameHow::LOST_NO_LIFE);
    EXPECT_EQ(head.outcome.score, 1250);
    EXPECT_EQ(head.firstLevel, levelOf({"2338"}));
    // The first level's text runs from byte 336 to 719, so a head of 400 bytes has the outcome
    // whole but the level only in part.
    EXPECT_FALSE(decodeReplayHead(bytes.substr(0, 400), head)) << "cut inside the first level";
    EXPECT_FALSE(decodeReplayHead("KSREPLAY\x02", head));
}

// ---- Refusals -------------------------------------------------------------------

// The field offsets of sampleReplay's file: its version text "1.0.0" is 5 bytes.
constexpr std::size_t AT_DATE = 16, AT_SEED = 34, AT_COLOUR = 38, AT_HOW = 39, AT_SCORE = 40, AT_START_BOARD = 54,
                      AT_LEVEL_COUNT = 54 + 280, AT_FIRST_KEY_COUNT = 56 + 280 + 384;

// Overwrites as many bytes as it is given, so the file keeps its length and the AT_ offsets stay
// right. They follow from the layout: 8 bytes of magic, 2 of version, 1 of text length and 5 of
// text put the date at 16; 10 bytes of date and 8 of time put the seed at 34.
std::string patched(std::size_t at, const std::string& bytes) {
    std::string file = encodeReplay(sampleReplay());
    return file.replace(at, bytes.size(), bytes);
}

// Lowest byte first: 86400 is 0x15180 and gives 80 51 01 00. With 2 bytes the upper half of the
// value is dropped; more than 4 would shift past the width of the type.
std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
    return out;
}

std::string floatBytes(float value) {
    // memcpy takes over the bit pattern; a cast would convert the number instead. 0.5f is
    // 0x3F000000 and gives 00 00 00 3F.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return littleEndian(bits, 4);
}

struct Refusal {
    const char* what;
    std::string bytes;
    ReplayFault fault;
    const char* said;  // a part of the message
};

// googletest finds this by its name and namespace and prints a failing case by it instead of
// dumping the file's bytes.
void PrintTo(const Refusal& c, std::ostream* out) {
    *out << '"' << c.what << '"';
}

std::vector<Refusal> refusals() {
    std::string whole = encodeReplay(sampleReplay());
    // Where a file has two faults, the expected one fixes the order of the checks. The file over
    // 16 MiB also goes on past its end, yet the size must be told. The key cut after its zero
    // keeps 4 count bytes and 1 key byte, so its count of 1 is met and the fault is MALFORMED,
    // although the second level is gone too.
    return {
        {"an empty file", "", ReplayFault::NOT_A_REPLAY, "no replay"},
        {"a level file", levelOf({"2338"}), ReplayFault::NOT_A_REPLAY, "no replay"},
        {"a file cut inside its magic", "KSREP", ReplayFault::TRUNCATED, "cut short"},
        {"format version 2", patched(8, littleEndian(2, 2)), ReplayFault::UNKNOWN_VERSION,
         "format version 2, which this program cannot read (it reads version 1)"},
        {"format version 0", patched(8, littleEndian(0, 2)), ReplayFault::UNKNOWN_VERSION, "version 0"},
        {"a byte past its end", whole + "x", ReplayFault::OVERSIZED, "goes on past its end"},
        {"a file over 16 MiB", whole + std::string(REPLAY_SIZE_LIMIT, '\0'), ReplayFault::OVERSIZED, "over 16 MiB"},
        {"a level's keys that claim more bytes than follow", patched(AT_FIRST_KEY_COUNT, littleEndian(4000000000u, 4)),
         ReplayFault::TRUNCATED, "cut short"},
        {"a key cut after its zero", patched(AT_FIRST_KEY_COUNT, littleEndian(1, 4)).substr(0, AT_FIRST_KEY_COUNT + 5),
         ReplayFault::MALFORMED, "end inside a key"},
        {"an outcome no game has", patched(AT_HOW, std::string(1, '\x09')), ReplayFault::MALFORMED, "outcome"},
        {"a score that is no whole number", patched(AT_SCORE, floatBytes(0.5f)), ReplayFault::MALFORMED,
         "whole numbers"},
        {"a draw colour of 0", patched(AT_COLOUR, std::string(1, '\0')), ReplayFault::MALFORMED, "colour"},
        {"a draw seed past a day", patched(AT_SEED, littleEndian(86400, 4)), ReplayFault::MALFORMED, "seed"},
        {"a date with a control byte", patched(AT_DATE, "\n"), ReplayFault::MALFORMED, "control bytes"},
        {"a start board with a byte that is no tile", patched(AT_START_BOARD + 5, "x"), ReplayFault::MALFORMED,
         "start board"},
        {"10000 levels", patched(AT_LEVEL_COUNT, littleEndian(10000, 2)), ReplayFault::MALFORMED, "9999"},
        {"a version text of 33 characters", patched(10, std::string(1, '\x21')), ReplayFault::MALFORMED, "too long"},
    };
}

class ReplayRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ReplayRefusal, IsToldInOneLine) {
    const Refusal& c = GetParam();
    ReplayRead read = decodeReplay(c.bytes);
    EXPECT_EQ(read.fault, c.fault) << read.message;
    EXPECT_NE(read.message.find(c.said), std::string::npos) << read.message;
    EXPECT_EQ(read.message.find('\n'), std::string::npos);
}

// googletest needs a different name for each case, so two rows must not share their text in what.
INSTANTIATE_TEST_SUITE_P(Files, ReplayRefusal, ::testing::ValuesIn(refusals()), caseNameFromWhat<Refusal>);

TEST(ReplayFile, EveryCutOfAFileIsToldAsCut) {
    std::string whole = encodeReplay(sampleReplay());
    // Starts at 1 because an empty file counts as NOT_A_REPLAY, not as cut. Lengths 1 to 7 end
    // inside the magic.
    for (std::size_t length = 1; length < whole.size(); ++length) {
        ReplayRead read = decodeReplay(whole.substr(0, length));
        EXPECT_EQ(read.fault, ReplayFault::TRUNCATED) << length << " bytes: " << read.message;
    }
}

}  // namespace
