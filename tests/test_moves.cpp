// Tests of moves and tile effects: tables of small boards, keys, and the counters, cells and texts they leave.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_play.h"
#include "game/level_file.h"
#include "game/level_start.h"
#include "game/moves.h"
#include "shell/program.h"
#include "platform/platform.h"
#include "screen/graphics.h"
#include "tests/support/game_test_support.h"

namespace {

// The first value has no counterpart among the game's own results: it stands for a script that ran
// dry while the game was still going, which is how a case without a win or a loss ends.
enum class LoopEnd { KEYS_USED_UP, LOST, CLEARED };

// Used both for the values a case starts with and for those it expects. The two do not follow each
// other: a case that sets `start` must also give `counters`, or 1, 0, 0 is expected. The whole
// numbers used here are exact in a float, so they can be compared with EXPECT_EQ.
struct Counters {
    float lives = 1, money = 0, swim = 0;
};

// What the screen shows, with column and row counted from 1. This can differ from what the board
// holds: after a step from cell 1 to cell 2 the screen has the player on square 2,1, while cell 2
// holds plain way and cell 1 still holds the start code.
struct SquareShown {
    int column, row, code;
};

// What the board array holds, whatever is drawn there. The player's position is kept in
// `playerCell`, not in the cells, so a cell the player has walked onto is expected as TILE_WAY.
struct CellHeld {
    int cell;
    TileCode code;
};

// These choose between the two sets of three colours that expectStatusText compares with.
constexpr int VALUE = 0, WARNING = 1;

// A text in the status row at `column`, in the value or the warning colours.
struct StatusText {
    // Counted from 1 in characters 8 pixels wide, so column 8 starts at x = 56.
    int column;
    std::string text;
    int colours = VALUE;
};

// The cases fill this with designated initializers, which must follow the order of declaration, so
// a field moved here breaks the tables. The defaults describe a case in which nothing happens:
// keys used up, counters at 1, 0, 0, player on cell 1, message field blank. End, counters, player
// cell and message are checked in every case; squares, cells and texts only where a case lists
// them.
struct MoveCase {
    const char* what;
    std::vector<std::string> rows;
    // Script words parted by blanks; characters in quotes stand for typed text, such as "x" for a
    // key that is no move.
    const char* keys;
    Counters start{};
    // Lets a case begin as if this move had just been made, which is needed where the board gives
    // no room to make it.
    Direction startMove = Direction::NONE;
    LoopEnd end = LoopEnd::KEYS_USED_UP;
    Counters counters{};
    // Cells are numbered from 1 along rows of 20: cell = (row - 1) * 20 + column. Column 1 of row
    // 2 is 21, and column 1 of row 14 is 261.
    int playerCell = 1;
    // The message field is 24 characters wide and is compared whole, so a blank field means 24
    // spaces.
    std::string message = std::string(24, ' ');
    std::vector<SquareShown> squares = {};
    std::vector<CellHeld> cells = {};
    std::vector<StatusText> texts = {};
};

LoopEnd playKeys(Program& program) {
    try {
        KeyLoopEnd end = runKeyLoop(program.board, program.game, program.shared.inputs);
        return end == KeyLoopEnd::LOST ? LoopEnd::LOST : LoopEnd::CLEARED;
    } catch (const PlatformQuit&) {
        return LoopEnd::KEYS_USED_UP;
    }
}

// Starts level 1 on the board of the case's rows, then takes the case's keys.
LoopEnd play(Program& program, const MoveCase& c) {
    // Graphics and script are set up before showLevel draws. The level is decoded straight from
    // the rows, so these cases need no level files.
    startGraphicsScript(c.keys);
    program.game.lives = c.start.lives;
    program.game.money = c.start.money;
    program.game.swim = c.start.swim;
    // Clears what belongs to a single level. The counters set above must survive it, as the cases
    // with their own start values rely on.
    resetMoveFields(program.game);
    placePlayer(program.board, program.game, decodeLevel(levelOf(c.rows), program.board));
    showLevel(program.board, program.game);
    // Set last, because starting a level clears the last move and would wipe the value the case
    // asks for.
    program.game.lastMove = c.startMove;
    return playKeys(program);
}

// Checks characters and colours on text row 59. The blanks in the text count too: after 10 lives
// drop to 9, " 9  " proves that the second digit was wiped.
void expectStatusText(const StatusText& t, const char* what) {
    int length = static_cast<int>(t.text.size());
    EXPECT_EQ(fontTextAt(59, t.column, length), t.text) << what << ": column " << t.column;
    bool warning = t.colours == WARNING;
    EXPECT_TRUE(warning ? textColoursAre(59, t.column, length, 14, 12, 4) : textColoursAre(59, t.column, length, 15, 7, 8))
        << what << ": colours at column " << t.column;
}

// Each case gets a new Program, so nothing carries over from the case before. The checks are
// EXPECTs labelled with `what`, so one run reports all the differences of a table.
void expectCase(const MoveCase& c) {
    Program program;
    LoopEnd end = play(program, c);
    const GameState& game = program.game;
    EXPECT_EQ(end, c.end) << c.what;
    EXPECT_EQ(game.lives, c.counters.lives) << c.what;
    EXPECT_EQ(game.money, c.counters.money) << c.what;
    EXPECT_EQ(game.swim, c.counters.swim) << c.what;
    EXPECT_EQ(game.playerCell, c.playerCell) << c.what;
    EXPECT_EQ(messageOnScreen(), c.message) << c.what;
    for (const SquareShown& s : c.squares) {
        EXPECT_EQ(tileOnSquare(s.column, s.row), s.code) << c.what << ": square " << s.column << "," << s.row;
    }
    for (const CellHeld& h : c.cells) EXPECT_EQ(program.board.cells[h.cell], h.code) << c.what << ": cell " << h.cell;
    for (const StatusText& t : c.texts) expectStatusText(t, c.what);
}

// Compared character by character with the screen, so the spelling and the padding to 24
// characters must stay exactly as the game prints them.
const std::string MONEY_10 = " OH, A LITTE BIT MONEY! ";
const std::string LIFE_UP = " YEAH, ONE MORE LIFE!   ";
const std::string LIFE_DOWN = " DAMN, I LOST ONE LIFE! ";
const std::string SWIMMING = " I LIKE SWIMMING!       ";
const std::string BACK = " I CAN'T MOVE BACKWART! ";
const std::string CRAZY = " CRAZY WAY TO MOVE!     ";

// Water costs a charge when it is entered from land, not per square. In "2777773" five water
// squares take one charge, 1 to 0, and with no new message for the later squares the field ends
// blank. In "2717" the money square between the waters counts as land, so the charges go 2, 1, 1,
// 0. Collected tiles turn into way, while water and the start square keep their code in the board.
TEST(Moves, TileEffects) {
    const MoveCase cases[] = {
        {.what = "money 10", .rows = {"21"}, .keys = "RIGHT", .counters = {1, 10, 0}, .playerCell = 2, .message = MONEY_10,
         .squares = {{1, 1, TILE_WAY}, {2, 1, TILE_PLAYER}}, .cells = {{1, TILE_PLAYER}, {2, TILE_WAY}},
         .texts = {{33, " 10"}}},
        {.what = "money 100", .rows = {"2A"}, .keys = "RIGHT", .counters = {1, 100, 0}, .playerCell = 2,
         .message = " SOME NICE MONEY!       ", .cells = {{2, TILE_WAY}}, .texts = {{33, " 100"}}},
        {.what = "money 1000", .rows = {"2E"}, .keys = "RIGHT", .start = {1, 5, 0}, .counters = {1, 1005, 0},
         .playerCell = 2, .message = " I WANT MORE OF THIS!   ", .cells = {{2, TILE_WAY}}, .texts = {{33, " 1005"}}},
        {.what = "life plus", .rows = {"25"}, .keys = "RIGHT", .counters = {2, 0, 0}, .playerCell = 2,
         .message = LIFE_UP, .cells = {{2, TILE_WAY}}, .texts = {{21, " 2 "}}},
        {.what = "mystery life plus", .rows = {"2B"}, .keys = "RIGHT", .counters = {2, 0, 0}, .playerCell = 2,
         .message = LIFE_UP, .cells = {{2, TILE_WAY}}, .texts = {{21, " 2 "}}},
        {.what = "life minus", .rows = {"24"}, .keys = "RIGHT", .start = {2, 0, 0}, .counters = {1, 0, 0},
         .playerCell = 2, .message = LIFE_DOWN, .cells = {{2, TILE_WAY}}, .texts = {{21, " 1 "}}},
        {.what = "mystery life minus, a digit fewer", .rows = {"2C"}, .keys = "RIGHT", .start = {10, 0, 0},
         .counters = {9, 0, 0}, .playerCell = 2, .message = LIFE_DOWN, .cells = {{2, TILE_WAY}},
         .texts = {{21, " 9  "}}},
        {.what = "swim plus", .rows = {"26"}, .keys = "RIGHT", .counters = {1, 0, 1}, .playerCell = 2,
         .message = " NOW I AM READY TO SWIM!", .cells = {{2, TILE_WAY}}, .texts = {{49, " 1 "}}},
        {.what = "water takes a charge", .rows = {"273"}, .keys = "RIGHT", .start = {1, 0, 10}, .counters = {1, 0, 9},
         .playerCell = 2, .message = SWIMMING, .squares = {{2, 1, TILE_PLAYER_SWIMMING}}, .cells = {{2, TILE_WATER}},
         .texts = {{49, " 9  "}}},
        {.what = "five water squares cost one charge", .rows = {"2777773"}, .keys = "RIGHT RIGHT RIGHT RIGHT RIGHT",
         .start = {1, 0, 1}, .counters = {1, 0, 0}, .playerCell = 6,
         .squares = {{2, 1, TILE_WATER}, {5, 1, TILE_WATER}, {6, 1, TILE_PLAYER_SWIMMING}}, .texts = {{49, " 0 "}}},
        {.what = "land between two stretches", .rows = {"27737"}, .keys = "RIGHT RIGHT RIGHT RIGHT",
         .start = {1, 0, 2}, .counters = {1, 0, 0}, .playerCell = 5, .message = SWIMMING,
         .squares = {{4, 1, TILE_WAY}}},
        {.what = "money on the water's edge", .rows = {"2717"}, .keys = "RIGHT RIGHT", .start = {1, 0, 2},
         .counters = {1, 10, 1}, .playerCell = 3, .message = MONEY_10,
         .squares = {{2, 1, TILE_WATER}, {3, 1, TILE_PLAYER}}},
        {.what = "and the next water costs again", .rows = {"2717"}, .keys = "RIGHT RIGHT RIGHT", .start = {1, 0, 2},
         .counters = {1, 10, 0}, .playerCell = 4, .message = SWIMMING, .squares = {{3, 1, TILE_WAY}}},
        {.what = "swimming picture from the file", .rows = {"293"}, .keys = "RIGHT RIGHT", .playerCell = 3,
         .squares = {{2, 1, TILE_WAY}, {3, 1, TILE_PLAYER}}, .cells = {{2, TILE_PLAYER_SWIMMING}}},
        {.what = "start square entered again", .rows = {"23", "33"}, .keys = "RIGHT DOWN LEFT UP", .playerCell = 1,
         .squares = {{1, 1, TILE_PLAYER}, {2, 1, TILE_WAY}, {1, 2, TILE_WAY}}, .cells = {{1, TILE_PLAYER}}},
        {.what = "other keys change nothing", .rows = {"21"}, .keys = "RIGHT \"x\" F1 ENTER TAB", .counters = {1, 10, 0},
         .playerCell = 2, .message = MONEY_10},
    };
    for (const MoveCase& c : cases) expectCase(c);
}

// Turning straight back is tested before the target square, so it gives its message even towards a
// wall or the board's edge; other refusals are silent. A refused key leaves the last move as it
// was: after RIGHT and a refused UP, LEFT still counts as going back. A side step lifts the ban:
// UP, RIGHT, DOWN from cell 21 passes 1 and 2 and ends on 22.
TEST(Moves, RefusedMoves) {
    // Puts the start square in cell 20. The case's second row makes cell 21 free way, so a move
    // that merely added 1 to the cell would slip through to the next row.
    const std::string column20 = std::string(19, '0') + "2";
    // clang-format off
    const MoveCase cases[] = {
        {.what = "into a wall, silently", .rows = {"20", "3"}, .keys = "RIGHT", .squares = {{1, 1, TILE_PLAYER}}},
        {.what = "up in row 1 after a move left", .rows = {"32"}, .keys = "LEFT UP", .playerCell = 1},
        {.what = "right in column 20 does not wrap", .rows = {column20, "3"}, .keys = "RIGHT", .playerCell = 20},
        {.what = "left in column 1 does not wrap", .rows = {std::string(19, '0') + "3", "2"}, .keys = "LEFT",
         .playerCell = 21},
        {.what = "down in row 14", .rows = {"", "", "", "", "", "", "", "", "", "", "", "", "", "2"}, .keys = "DOWN",
         .playerCell = 261},
        {.what = "straight back", .rows = {"233"}, .keys = "RIGHT LEFT", .playerCell = 2, .message = BACK},
        {.what = "back down after up, onto free way", .rows = {"3", "2", "3"}, .keys = "UP DOWN", .playerCell = 1,
         .message = BACK},
        {.what = "back even into a wall", .rows = {"3", "2"}, .keys = "DOWN", .startMove = Direction::UP, .playerCell = 21,
         .message = BACK},
        {.what = "back even off the board", .rows = {"2"}, .keys = "UP", .startMove = Direction::DOWN, .message = BACK},
        {.what = "a refused key keeps the last move", .rows = {"233"}, .keys = "RIGHT UP LEFT", .playerCell = 2,
         .message = BACK},
        {.what = "down again after a side step", .rows = {"33", "23"}, .keys = "UP RIGHT DOWN", .playerCell = 22},
        {.what = "the message goes with the next key", .rows = {"233"}, .keys = "RIGHT LEFT RIGHT", .playerCell = 3},
    };
    // clang-format on
    for (const MoveCase& c : cases) expectCase(c);
}

// A passage leads to the first other underground tile in cell order, and both ends become way.
// With tiles in cells 1, 3 and 5, entering 3 or 5 leads to 1, and entering 1 would lead to 3. A
// lone tile leaves the player standing on it and becomes way too. The passage also clears the last
// move, which is why LEFT is accepted right after RIGHT onto cell 6.
TEST(Moves, UndergroundWay) {
    const MoveCase cases[] = {
        {.what = "U1 leads to U2", .rows = {"2D3D3D"}, .keys = "RIGHT", .playerCell = 4, .message = CRAZY,
         .squares = {{2, 1, TILE_WAY}, {4, 1, TILE_PLAYER}, {6, 1, TILE_UNDERGROUND}},
         .cells = {{2, TILE_WAY}, {4, TILE_WAY}, {6, TILE_UNDERGROUND}}},
        {.what = "U2 leads to U1", .rows = {"D0D0D", "00200"}, .keys = "UP", .playerCell = 1, .message = CRAZY,
         .squares = {{1, 1, TILE_PLAYER}, {3, 1, TILE_WAY}, {3, 2, TILE_WAY}},
         .cells = {{1, TILE_WAY}, {3, TILE_WAY}, {5, TILE_UNDERGROUND}}},
        {.what = "U3 leads to U1", .rows = {"D0D0D", "00002"}, .keys = "UP", .playerCell = 1, .message = CRAZY,
         .cells = {{1, TILE_WAY}, {3, TILE_UNDERGROUND}, {5, TILE_WAY}}},
        {.what = "the last one leads nowhere", .rows = {"2D3D3D"}, .keys = "RIGHT RIGHT RIGHT", .playerCell = 6,
         .message = CRAZY, .squares = {{5, 1, TILE_WAY}, {6, 1, TILE_PLAYER}}, .cells = {{6, TILE_WAY}}},
        {.what = "every way is open after a passage", .rows = {"2D3D3D"}, .keys = "RIGHT RIGHT RIGHT LEFT",
         .playerCell = 5, .squares = {{6, 1, TILE_WAY}, {5, 1, TILE_PLAYER}}},
        {.what = "both ends are way afterwards", .rows = {"3D3", "2D3"}, .keys = "RIGHT DOWN", .playerCell = 22,
         .squares = {{2, 1, TILE_WAY}, {2, 2, TILE_PLAYER}}, .cells = {{2, TILE_WAY}, {22, TILE_WAY}}},
    };
    for (const MoveCase& c : cases) expectCase(c);
}

// The game is lost at 0 or 1000 lives and at -1 or 1000 charges; 999 lives and 0 charges still go
// on. The test follows any key, even one that moves nothing, and takes lives first: with 0 lives
// and -1 charges, lives alone turn to the warning colours. ESC and the exit leave the loop before
// the test, so 0 lives stay in the value colours there, and the exit still clears the level.
TEST(Moves, CounterLimits) {
    // clang-format off
    const MoveCase cases[] = {
        {.what = "the last life", .rows = {"24"}, .keys = "RIGHT", .end = LoopEnd::LOST, .counters = {0, 0, 0},
         .playerCell = 2, .message = LIFE_DOWN, .texts = {{21, " 0 ", WARNING}}},
        {.what = "the 1000th life", .rows = {"25"}, .keys = "RIGHT", .start = {999, 0, 0}, .end = LoopEnd::LOST,
         .counters = {1000, 0, 0}, .playerCell = 2, .message = LIFE_UP, .texts = {{21, " 1000 ", WARNING}}},
        {.what = "the 1000th life from a mystery", .rows = {"2B"}, .keys = "RIGHT", .start = {999, 0, 0},
         .end = LoopEnd::LOST, .counters = {1000, 0, 0}, .playerCell = 2, .message = LIFE_UP,
         .texts = {{21, " 1000 ", WARNING}}},
        {.what = "999 lives go on", .rows = {"25"}, .keys = "RIGHT", .start = {998, 0, 0}, .counters = {999, 0, 0},
         .playerCell = 2, .message = LIFE_UP, .texts = {{21, " 999 "}}},
        {.what = "water without a charge", .rows = {"27"}, .keys = "RIGHT", .end = LoopEnd::LOST, .counters = {1, 0, -1},
         .playerCell = 2, .message = SWIMMING, .texts = {{49, " -1 ", WARNING}}},
        {.what = "the 1000th charge", .rows = {"26"}, .keys = "RIGHT", .start = {1, 0, 999}, .end = LoopEnd::LOST,
         .counters = {1, 0, 1000}, .playerCell = 2, .message = " NOW I AM READY TO SWIM!",
         .texts = {{49, " 1000 ", WARNING}}},
        {.what = "tested after any key", .rows = {"2"}, .keys = "\"x\"", .start = {0, 0, 0}, .end = LoopEnd::LOST,
         .counters = {0, 0, 0}, .texts = {{21, " 0 ", WARNING}}},
        {.what = "lives before swim", .rows = {"2"}, .keys = "\"x\"", .start = {0, 0, -1}, .end = LoopEnd::LOST,
         .counters = {0, 0, -1}, .texts = {{21, " 0 ", WARNING}, {49, "-1 "}}},
        {.what = "ESC without a test", .rows = {"2"}, .keys = "ESC", .start = {0, 0, 0}, .end = LoopEnd::LOST,
         .counters = {0, 0, 0}, .texts = {{21, " 0 "}}},
        {.what = "the exit without a test", .rows = {"28"}, .keys = "RIGHT", .start = {0, 7, 3}, .end = LoopEnd::CLEARED,
         .counters = {0, 7, 3}, .playerCell = 2, .message = " THIS LEVEL IS CLEAR!   ",
         .squares = {{1, 1, TILE_WAY}, {2, 1, TILE_EXIT}}, .texts = {{21, " 0 "}}},
    };
    // clang-format on
    for (const MoveCase& c : cases) expectCase(c);
}

// ---- Levels one after the other ----------------------------------------------

// Runs in a scratch folder holding the given level files, restored afterwards.
struct LevelFolder {
    TempDir dir;
    // Must stay below `dir`: its initializer reads `dir.path`, and since members are destroyed in
    // reverse order, the scratch folder is left before `dir` goes.
    InFolder inside{dir.path};
    explicit LevelFolder(const std::vector<std::vector<std::string>>& levels) {
        // Level numbers start at 1, so the first board given becomes the file of level 1.
        for (size_t n = 0; n < levels.size(); ++n) writeFile(dir.file(levelFileName(static_cast<int>(n + 1))), levelOf(levels[n]));
    }
};

TEST(Levels, FirstLevelDrawsTheWholeStatusRow) {
    LevelFolder folder({{"2"}});
    startGraphicsScript("");
    Program program;
    ASSERT_EQ(loadLevel(program.board, program.game, program.shared.inputs), LevelStart::STARTED);
    const StatusText labels[] = {{2, "LEVEL:"}, {15, "LIFES:"}, {27, "MONEY:"}, {44, "SWIM:"}};
    for (const StatusText& t : labels) {
        EXPECT_EQ(fontTextAt(59, t.column, static_cast<int>(t.text.size())), t.text);
        EXPECT_TRUE(textColoursAre(59, t.column, static_cast<int>(t.text.size()), 15, 11, 3)) << t.text;
    }
    for (const StatusText& t : {StatusText{8, " 1"}, StatusText{21, " 1 "}, StatusText{33, " 0"}, StatusText{49, " 0 "}}) {
        expectStatusText(t, "level 1");
    }
    EXPECT_EQ(messageOnScreen(), std::string(24, ' '));
    struct Edge { int x, y, colour; };
    for (const Edge& e : {Edge{3, 458, 15}, Edge{91, 475, 8}, Edge{107, 458, 15}, Edge{420, 475, 8}, Edge{435, 458, 15},
                          Edge{636, 475, 8}, Edge{4, 459, 0}}) {
        EXPECT_EQ(pixelAt(e.x, e.y), e.colour) << e.x << "," << e.y;
    }
    for (int y = 448; y < 480; ++y) {
        for (int x = 92; x < 107; ++x) ASSERT_EQ(pixelAt(x, y), tilePixel(TILE_WALL, x % 32, y - 448)) << x << "," << y;
    }
}

TEST(Levels, TheExitKeepsTheCountersAndLaterLevelsDrawLess) {
    LevelFolder folder({{"2A658"}, {"3", "2", "8"}});
    startGraphicsScript("RIGHT RIGHT RIGHT RIGHT");
    Program program;
    ASSERT_EQ(loadLevel(program.board, program.game, program.shared.inputs), LevelStart::STARTED);
    ASSERT_EQ(playKeys(program), LoopEnd::CLEARED);
    EXPECT_EQ(messageOnScreen(), " THIS LEVEL IS CLEAR!   ");
    platformFillRect(0, 448, 639, 457, 5);  // marks that a drawn-again status row would wipe
    platformFillRect(16, 464, 23, 471, 5);
    IndexedSurface before = screenState().surface;
    ASSERT_EQ(loadLevel(program.board, program.game, program.shared.inputs), LevelStart::STARTED);
    EXPECT_EQ(program.game.level, 2);
    EXPECT_EQ(program.game.lives, 2);
    EXPECT_EQ(program.game.money, 100);
    EXPECT_EQ(program.game.swim, 1);
    EXPECT_EQ(program.game.playerCell, 21);
    EXPECT_EQ(program.game.lastMove, Direction::NONE);
    EXPECT_EQ(tileOnSquare(1, 2), TILE_PLAYER);
    EXPECT_EQ(tileOnSquare(5, 1), TILE_WALL) << "the board is the new level's";
    expectStatusText({8, " 2"}, "level 2");
    EXPECT_EQ(messageOnScreen(), std::string(24, ' '));
    // Of the status row only the level value and the message field are drawn again.
    int changed = 0;
    for (int y = 448; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            bool levelValue = x >= 56 && x <= 72 && y >= 464 && y <= 471;
            bool messageField = x >= 435 && x <= 636 && y >= 458 && y <= 475;
            if (levelValue || messageField) continue;
            changed += pixelAt(x, y) != surfaceGetPixel(before, x, y);
        }
    }
    EXPECT_EQ(changed, 0);
    expectStatusText({21, " 2 "}, "lives stay");
    expectStatusText({33, " 100"}, "money stays");
    expectStatusText({49, " 1 "}, "swim stays");
}

TEST(Levels, KeysTypedDuringALevelStartAreDropped) {
    LevelFolder folder({{"28"}, {"2333"}});
    startGraphicsScript("[RIGHT RIGHT] [RIGHT RIGHT]");
    Program program;
    try {
        playLevels(program.board, program.game, program.shared.inputs);
        FAIL() << "the game ended before the keys";
    } catch (const PlatformQuit&) {
    }
    EXPECT_EQ(program.game.level, 2);
    EXPECT_EQ(program.game.playerCell, 3) << "of the second group both keys are carried out";
}

// The first row is wall, exit, money, way. The search passes over wall and exit and takes the
// money square, cell 3, whose code is then overwritten. RIGHT leads to cell 4, and LEFT is refused
// as a move straight back.
TEST(Levels, WithoutAStartSquareThePlayerStandsOnTheFirstFreeSquare) {
    Program program;
    startGraphicsScript("RIGHT LEFT");
    resetMoveFields(program.game);
    placePlayer(program.board, program.game, decodeLevel(levelOf({"0813", "7"}), program.board));
    showLevel(program.board, program.game);
    EXPECT_TRUE(program.game.playerPlaced);
    EXPECT_EQ(program.game.playerCell, 3);
    EXPECT_EQ(program.board.cells[3], TILE_PLAYER) << "the square becomes the start square";
    EXPECT_EQ(tileOnSquare(3, 1), TILE_PLAYER);
    EXPECT_EQ(playKeys(program), LoopEnd::KEYS_USED_UP);
    EXPECT_EQ(program.game.money, 0) << "the money under the player is gone";
    EXPECT_EQ(program.game.playerCell, 4);
    EXPECT_EQ(messageOnScreen(), BACK);
}

// The board offers nothing but walls and exits. Cell 1 is then just the number left in
// `playerCell`, not a place where the player stands. Exits lie to the right of it and below it, so
// if RIGHT or DOWN were carried out, the loop would end as cleared instead of using up the keys.
TEST(Levels, NoSquareToStandOnAllowsNoMove) {
    Program program;
    startGraphicsScript("RIGHT DOWN LEFT UP");
    resetMoveFields(program.game);
    placePlayer(program.board, program.game, decodeLevel(levelOf({"08", "80"}), program.board));
    showLevel(program.board, program.game);
    EXPECT_EQ(playKeys(program), LoopEnd::KEYS_USED_UP);
    EXPECT_FALSE(program.game.playerPlaced);
    EXPECT_EQ(program.game.playerCell, 1);
    EXPECT_EQ(program.game.level, 1);
    EXPECT_EQ(tileOnSquare(2, 1), TILE_EXIT);
}

}  // namespace
