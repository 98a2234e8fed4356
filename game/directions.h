// The directions of a move, each with its arrow key and its step on the board: the one table of them.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/platform.h"

enum class Direction { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

// A step on the board: columns to the right, rows down.
struct BoardStep {
    int dx = 0;
    int dy = 0;
};

// A direction, the arrow key that moves so (the player in the game, the cursor in the editor), and its step.
struct DirectionRow {
    Direction direction;
    PcKey key;
    BoardStep step;
};

// One row per direction but NONE, in the order of Direction.
inline constexpr std::array<DirectionRow, 4> DIRECTION_ROWS = {{
    {Direction::UP, PcKey::UP, {0, -1}},
    {Direction::DOWN, PcKey::DOWN, {0, 1}},
    {Direction::LEFT, PcKey::LEFT, {-1, 0}},
    {Direction::RIGHT, PcKey::RIGHT, {1, 0}},
}};

constexpr bool directionRowsInOrder() {
    for (std::size_t i = 0; i < DIRECTION_ROWS.size(); ++i) {
        if (static_cast<std::size_t>(DIRECTION_ROWS[i].direction) != i + 1) return false;
    }
    return true;
}
static_assert(directionRowsInOrder(), "one row per direction after NONE, in the order of Direction");

// The row of d, which is not NONE.
constexpr const DirectionRow& directionRow(Direction d) {
    return DIRECTION_ROWS[static_cast<std::size_t>(d) - 1];
}

// The step of d; no step for NONE.
constexpr BoardStep directionStep(Direction d) {
    return d == Direction::NONE ? BoardStep{} : directionRow(d).step;
}

// The direction whose step undoes the step of d; NONE undoes itself.
constexpr Direction oppositeDirection(Direction d) {
    BoardStep step = directionStep(d);
    for (const DirectionRow& row : DIRECTION_ROWS) {
        if (row.step.dx == -step.dx && row.step.dy == -step.dy) return row.direction;
    }
    return Direction::NONE;
}
static_assert(oppositeDirection(Direction::UP) == Direction::DOWN);
static_assert(oppositeDirection(Direction::LEFT) == Direction::RIGHT);
static_assert(oppositeDirection(Direction::NONE) == Direction::NONE);

// The direction of an arrow key's code alone; NONE for any other key.
Direction directionOfKey(const std::string& key);
