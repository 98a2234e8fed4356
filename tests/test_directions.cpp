// The directions of a move: the arrow keys alone have one, each with its step on the board.
#include <gtest/gtest.h>

#include "game/directions.h"
#include "platform/keys/key_names.h"
#include "platform/keys/pc_keys.h"

namespace {

// The game's moves and the editor's cursor both step so.
TEST(Directions, OnlyTheArrowsAloneStepOnTheBoard) {
    struct Case {
        std::string code;
        Direction direction;
        int dx, dy;
    };
    const Case arrows[] = {{extendedKey('H'), Direction::UP, 0, -1},
                           {extendedKey('P'), Direction::DOWN, 0, 1},
                           {extendedKey('K'), Direction::LEFT, -1, 0},
                           {extendedKey('M'), Direction::RIGHT, 1, 0}};
    for (const Case& c : arrows) {
        Direction d = directionOfKey(c.code);
        ASSERT_EQ(d, c.direction) << keyNameForCode(c.code);
        EXPECT_EQ(directionStep(d).dx, c.dx) << keyNameForCode(c.code);
        EXPECT_EQ(directionStep(d).dy, c.dy) << keyNameForCode(c.code);
    }
    for (const std::string& other : {extendedKey('\x8D'), extendedKey('G'), std::string("\r"), std::string("8")}) {
        EXPECT_EQ(directionOfKey(other), Direction::NONE) << keyNameForCode(other);
    }
}

}  // namespace
