// The search for the fewest keys through a level and for a dead end, on small levels known by hand.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/level_check.h"
#include "game/level_file.h"
#include "tests/support/game_test_support.h"

namespace {

struct SearchCase {
    const char* what;
    std::vector<std::string> rows;
    float lives, swim;
    const char* keys;  // nullptr: no way
};

// clang-format off
const SearchCase SEARCH_CASES[] = {
    {"a straight way", {"2118"}, 1, 0, "RIGHT RIGHT RIGHT"},
    {"the heart lies in a dead end, where the step back is refused, so the skull ends the game", {"52348"}, 1, 0,
     nullptr},
    {"the same with a life to spare", {"52348"}, 2, 0, "RIGHT RIGHT RIGHT"},
    {"the only way needs the heart first, taken on a loop (of its two ways round, up comes first)", {"33", "52348"},
     1, 0, "UP LEFT DOWN RIGHT RIGHT RIGHT RIGHT"},
    {"a skull must be gone around", {"2438", "3003", "3333"}, 1, 0, "DOWN DOWN RIGHT RIGHT RIGHT UP UP"},
    {"with a life to spare the skull is the short way", {"2438", "3003", "3333"}, 2, 0, "RIGHT RIGHT RIGHT"},
    {"water without a charge", {"23778"}, 1, 0, nullptr},
    {"the diving gear pays the stretch", {"26778"}, 1, 0, "RIGHT RIGHT RIGHT RIGHT"},
    {"a charge carried in pays it too", {"23778"}, 1, 1, "RIGHT RIGHT RIGHT RIGHT"},
    {"land between two stretches costs a second charge", {"2677378"}, 1, 0, nullptr},
    {"two charges cross both stretches", {"2677378"}, 1, 1, "RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT"},
    {"the underground passage is the only way", {"2D0D8"}, 1, 0, "RIGHT RIGHT"},
    {"the way out is the first other underground square, not the nearest", {"2D0D0D8"}, 1, 0, nullptr},
    {"after a passage the way straight back is open again", {"08D", "000", "2D"}, 1, 0, "RIGHT LEFT"},
    {"a level without an exit", {"2333"}, 1, 0, nullptr},
    {"a field of hearts without an exit is no way at once, not over the budget",
     std::vector<std::string>(14, std::string(20, '5')), 1, 0, nullptr},
    {"the exit lies behind the start, beyond a wall", {"8023"}, 1, 0, nullptr},
};
// clang-format on

// A case is shown by its description, in listings and in failure messages.
void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << '"' << c.what << '"';
}

class Search : public ::testing::TestWithParam<SearchCase> {};

// The case's description as a test name: "a skull must be gone around" is ASkullMustBeGoneAround.
std::string caseName(const ::testing::TestParamInfo<SearchCase>& info) {
    return caseNameOf(info.param.what);
}

TEST_P(Search, FindsTheFewestKeysOrNone) {
    const SearchCase& c = GetParam();
    SCOPED_TRACE(c.what);
    LevelCheck check = checkLevel(levelOf(c.rows), c.lives, c.swim);
    if (!c.keys) {
        EXPECT_EQ(check.search.verdict, SearchVerdict::NO_WAY) << keyWords(check.search.keys);
        return;
    }
    ASSERT_EQ(check.search.verdict, SearchVerdict::WON);
    EXPECT_EQ(keyWords(check.search.keys), c.keys);
}

INSTANTIATE_TEST_SUITE_P(HandKnownLevels, Search, ::testing::ValuesIn(SEARCH_CASES), caseName);

TEST(LevelSearch, EndsAtItsBudget) {
    // A field of hearts with an exit out of reach: every set of hearts taken is a state of its own.
    std::vector<std::string> rows(14, std::string(20, '5'));
    rows[0][0] = '2';
    rows[13].replace(18, 2, "08");
    LevelCheck check = checkLevel(levelOf(rows), 1, 0, 5000);
    EXPECT_EQ(check.search.verdict, SearchVerdict::OVER_BUDGET);
    EXPECT_FALSE(levelWinnable(check));
    EXPECT_NE(checkLine("F", check).find("reachable: unknown"), std::string::npos);
}

TEST(LevelSearch, TheEndStateCountsAMoneySquareCrossedTwiceOnce) {
    // The skull below the money needs the heart of the loop above it first.
    LevelCheck check = checkLevel(levelOf({"0350", "2A30", "0400", "0800"}), 1, 0);
    ASSERT_EQ(check.search.verdict, SearchVerdict::WON);
    EXPECT_EQ(check.search.keys.size(), 7u) << keyWords(check.search.keys);
    EXPECT_EQ(check.search.end.money, 100);
    EXPECT_EQ(check.search.end.lives, 1);
}

TEST(LevelSearch, FindsADeadEndOnlyWhereNoMoveIsLeft) {
    struct DeadEndCase {
        std::vector<std::string> rows;
        bool deadEnd;
        const char* keys;
    };
    // clang-format off
    const DeadEndCase cases[] = {
        {{"2338"}, false, ""},                // a straight way to the exit
        {{"52348"}, true, "LEFT"},            // the heart at the end of the row
        {{"33", "23"}, false, ""},            // a loop of four, round and round: never stuck
        {{"33", "33", "2"}, true, "UP UP RIGHT DOWN LEFT DOWN"},  // back down onto the start below it
        {{"3233", "3000"}, true, "LEFT DOWN"},  // the corridor down ends
        {{"0200"}, true, ""},                 // no move from the start
    };
    // clang-format on
    for (const DeadEndCase& c : cases) {
        Board board;
        GameState game;
        beginLevel(levelOf(c.rows), 1, 0, board, game);
        DeadEndSearch found = findDeadEnd(board, game);
        EXPECT_EQ(found.deadEnd, c.deadEnd) << c.rows[0];
        EXPECT_EQ(keyWords(found.keys), c.keys) << c.rows[0];
        EXPECT_FALSE(found.overBudget);
    }
}

}  // namespace
