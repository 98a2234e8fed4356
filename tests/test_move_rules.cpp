// Tests of the move rules alone, nothing drawn: tables of small boards and moves, the outcome and the state they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_file.h"
#include "game/level_start.h"
#include "game/move_rules.h"
#include "tests/support/game_test_support.h"

namespace {

using enum Direction;

struct Counters {
    float lives = 1, money = 0, swim = 0;
};

struct CellHeld {
    int cell;
    TileCode code;
};

struct RuleCase {
    const char* what;
    std::vector<std::string> rows;  // the board from its top row, as a level file writes it
    std::vector<Direction> moves;   // made one after the other
    MoveOutcome last;               // what the last of them did
    Counters start{};
    Direction startMove = NONE;  // the move before the first
    Counters counters{};         // after the moves
    float level = 1;
    std::vector<CellHeld> cells = {};  // what these cells of the board hold after the moves
};

void expectOutcome(const MoveOutcome& got, const MoveOutcome& want, const char* what) {
    EXPECT_EQ(got.kind, want.kind) << what;
    EXPECT_EQ(got.refusedBack, want.refusedBack) << what;
    EXPECT_EQ(got.fromCell, want.fromCell) << what << ": the square left";
    EXPECT_EQ(got.tileLeft, want.tileLeft) << what << ": what the square left shows";
    EXPECT_EQ(got.enteredCell, want.enteredCell) << what << ": the square entered";
    EXPECT_EQ(got.entered, want.entered) << what << ": its tile";
    EXPECT_EQ(got.effectTaken, want.effectTaken) << what;
    EXPECT_EQ(got.outCell, want.outCell) << what << ": where the player stands";
}

void expectRules(const RuleCase& c) {
    Board board = wallBoard();
    GameState game;
    game.lives = c.start.lives, game.money = c.start.money, game.swim = c.start.swim;
    placePlayer(board, game, decodeLevel(levelOf(c.rows), board));
    game.lastMove = c.startMove;
    MoveOutcome outcome;
    for (Direction d : c.moves) outcome = movePlayer(board, game, d);
    expectOutcome(outcome, c.last, c.what);
    EXPECT_EQ(game.playerCell, c.last.outCell) << c.what;
    EXPECT_EQ(game.lives, c.counters.lives) << c.what;
    EXPECT_EQ(game.money, c.counters.money) << c.what;
    EXPECT_EQ(game.swim, c.counters.swim) << c.what;
    EXPECT_EQ(game.level, c.level) << c.what;
    for (const CellHeld& h : c.cells) EXPECT_EQ(board.cells[h.cell], h.code) << c.what << ": cell " << h.cell;
}

constexpr MoveKind MADE = MoveKind::MADE, REFUSED = MoveKind::REFUSED, EXITED = MoveKind::EXITED;

TEST(MoveRules, EachSquareEnteredAndWhatItLeaves) {
    // clang-format off
    const RuleCase cases[] = {
        {"onto way", {"23"}, {RIGHT},
         {MADE, false, 1, TILE_WAY, 2, TILE_WAY, false, 2}, {}, NONE, {}, 1, {{1, TILE_PLAYER}, {2, TILE_WAY}}},
        {"money 10 becomes way", {"21"}, {RIGHT},
         {MADE, false, 1, TILE_WAY, 2, TILE_MONEY_10, true, 2}, {}, NONE, {1, 10, 0}, 1, {{2, TILE_WAY}}},
        {"money 1000 adds to what there is", {"2E"}, {RIGHT},
         {MADE, false, 1, TILE_WAY, 2, TILE_MONEY_1000, true, 2}, {1, 5, 0}, NONE, {1, 1005, 0}},
        {"a life", {"25"}, {RIGHT},
         {MADE, false, 1, TILE_WAY, 2, TILE_LIFE_PLUS, true, 2}, {}, NONE, {2, 0, 0}, 1, {{2, TILE_WAY}}},
        {"a life lost, down to none", {"2C"}, {RIGHT},
         {MADE, false, 1, TILE_WAY, 2, TILE_MYSTERY_LIFE_MINUS, true, 2}, {}, NONE, {0, 0, 0}, 1, {{2, TILE_WAY}}},
        {"a swimming charge", {"26"}, {RIGHT},
         {MADE, false, 1, TILE_WAY, 2, TILE_SWIM_PLUS, true, 2}, {}, NONE, {1, 0, 1}},
        {"water costs a charge and stays", {"273"}, {RIGHT},
         {MADE, false, 1, TILE_WAY, 2, TILE_WATER, true, 2}, {1, 0, 3}, NONE, {1, 0, 2}, 1, {{2, TILE_WATER}}},
        {"water costs nothing more along its stretch, and shows behind", {"2777"}, {RIGHT, RIGHT, RIGHT},
         {MADE, false, 3, TILE_WATER, 4, TILE_WATER, false, 4}, {1, 0, 3}, NONE, {1, 0, 2}},
        {"water costs on credit: the limits come after", {"27"}, {RIGHT},
         {MADE, false, 1, TILE_WAY, 2, TILE_WATER, true, 2}, {}, NONE, {1, 0, -1}},
        {"land between two stretches of water", {"27737"}, {RIGHT, RIGHT, RIGHT, RIGHT},
         {MADE, false, 4, TILE_WAY, 5, TILE_WATER, true, 5}, {1, 0, 3}, NONE, {1, 0, 1}},
        {"the start square entered again holds the player's tile and does nothing", {"23", "33"},
         {RIGHT, DOWN, LEFT, UP},
         {MADE, false, 21, TILE_WAY, 1, TILE_PLAYER, false, 1}, {}, NONE, {}, 1, {{1, TILE_PLAYER}}},
        {"the exit raises the level and takes no effect", {"28"}, {RIGHT},
         {EXITED, false, 1, TILE_WAY, 2, TILE_EXIT, false, 2}, {1, 7, 2}, NONE, {1, 7, 2}, 2, {{2, TILE_EXIT}}},
        {"the underground way comes out at the next one, both becoming way", {"2D3", "33D"}, {RIGHT},
         {MADE, false, 1, TILE_WAY, 2, TILE_UNDERGROUND, true, 23}, {}, NONE, {}, 1, {{2, TILE_WAY}, {23, TILE_WAY}}},
        {"and from there no way counts as back", {"2D3", "33D"}, {RIGHT, LEFT},
         {MADE, false, 23, TILE_WAY, 22, TILE_WAY, false, 22}},
        {"an underground way alone leaves the player on it", {"2D"}, {RIGHT},
         {MADE, false, 1, TILE_WAY, 2, TILE_UNDERGROUND, true, 2}, {}, NONE, {}, 1, {{2, TILE_WAY}}},
    };
    // clang-format on
    for (const RuleCase& c : cases) expectRules(c);
}

TEST(MoveRules, RefusedMovesChangeNothing) {
    const std::string lastColumn = std::string(19, '3') + "2";
    // clang-format off
    const RuleCase cases[] = {
        {"into a wall", {"20"}, {RIGHT}, {REFUSED, false, 1, TILE_WAY, 0, TILE_WAY, false, 1}},
        {"off the top", {"23"}, {UP}, {REFUSED, false, 1, TILE_WAY, 0, TILE_WAY, false, 1}},
        {"off the right edge: no wrap to the next row", {lastColumn, "3"}, {RIGHT},
         {REFUSED, false, 20, TILE_WAY, 0, TILE_WAY, false, 20}},
        {"straight back", {"233"}, {RIGHT, LEFT}, {REFUSED, true, 2, TILE_WAY, 0, TILE_WAY, false, 2}},
        {"back even into a wall", {"3", "2"}, {DOWN}, {REFUSED, true, 21, TILE_WAY, 0, TILE_WAY, false, 21}, {}, UP},
        {"refusals after a move keep what it took", {"21", "03"}, {DOWN, RIGHT, UP, LEFT},
         {REFUSED, true, 2, TILE_WAY, 0, TILE_WAY, false, 2}, {}, NONE, {1, 10, 0}},
    };
    // clang-format on
    for (const RuleCase& c : cases) expectRules(c);
}

TEST(MoveRules, NoSquareToStandOnAllowsNoMove) {
    Board board = wallBoard();
    GameState game;
    placePlayer(board, game, decodeLevel(levelOf({"08", "00"}), board));
    ASSERT_FALSE(game.playerPlaced);
    for (Direction d : {UP, DOWN, LEFT, RIGHT}) {
        EXPECT_FALSE(moveAllowed(board, game, d));
        EXPECT_EQ(movePlayer(board, game, d).kind, REFUSED);
    }
    EXPECT_EQ(game.level, 1);
}

TEST(MoveRules, TheFirstLimitBrokenInTheirOrder) {
    using enum CounterLimitBroken;
    const struct {
        Counters counters;
        CounterLimitBroken broken;
    } cases[] = {
        {{1, 0, 0}, NONE},       {{999, 5, 999}, NONE},       {{0.5f, 0, 0}, LIVES_LOW},
        {{0, 0, 0}, LIVES_LOW},  {{1000, 0, 0}, LIVES_HIGH},  {{999.5f, 0, 0}, LIVES_HIGH},
        {{1, 0, -1}, SWIM_LOW},  {{1, 0, -0.5f}, SWIM_LOW},   {{1, 0, 1000}, SWIM_HIGH},
        {{0, 0, -1}, LIVES_LOW}, {{1000, 0, -1}, LIVES_HIGH}, {{1, -1e9f, 0}, NONE},
    };
    for (const auto& c : cases) {
        GameState game;
        game.lives = c.counters.lives, game.money = c.counters.money, game.swim = c.counters.swim;
        EXPECT_EQ(brokenCounterLimit(game), c.broken) << "lives " << c.counters.lives << ", swim " << c.counters.swim;
    }
}

}  // namespace
