// The table of tile kinds read by code: the money a square holds, and which squares change later moves.
#include <gtest/gtest.h>

#include <iterator>

#include "kit/tile_kinds.h"

namespace {

// What the level check counts as money and what the level search keeps track of, by tile code.
TEST(TileKinds, MoneyAndTheSquaresWhoseUseChangesLaterMoves) {
    struct KindCase {
        TileCode code;
        float money;
        bool changesLaterMoves;
    };
    const KindCase cases[] = {
        {TILE_WALL, 0, false},
        {TILE_MONEY_10, 10, false},
        {TILE_PLAYER, 0, false},
        {TILE_WAY, 0, false},
        {TILE_LIFE_MINUS, 0, true},
        {TILE_LIFE_PLUS, 0, true},
        {TILE_SWIM_PLUS, 0, true},
        {TILE_WATER, 0, false},
        {TILE_EXIT, 0, false},
        {TILE_PLAYER_SWIMMING, 0, false},
        {TILE_MONEY_100, 100, false},
        {TILE_MYSTERY_LIFE_PLUS, 0, true},
        {TILE_MYSTERY_LIFE_MINUS, 0, true},
        {TILE_UNDERGROUND, 0, true},
        {TILE_MONEY_1000, 1000, false},
    };
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(TILE_CODE_COUNT)) << "a case for every tile code";
    for (const KindCase& c : cases) {
        EXPECT_EQ(tileMoney(c.code), c.money) << c.code;
        EXPECT_EQ(tileUseChangesLaterMoves(c.code), c.changesLaterMoves) << c.code;
    }
    EXPECT_EQ(tileMoney(TILE_CODE_COUNT), 0);
    EXPECT_FALSE(tileUseChangesLaterMoves(-1));
}

}  // namespace
