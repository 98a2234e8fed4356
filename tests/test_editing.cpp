// Tests of the editor's rules: the new level, the selection's steps, the cursor's edges, placing tiles, the save name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "editor/editing.h"
#include "editor/level_storage.h"
#include "game/level_file.h"
#include "kit/program_error.h"
#include "platform/platform.h"
#include "screen/graphics.h"
#include "screen/tiles.h"
#include "tests/support/game_test_support.h"
#include "tests/support/test_system.h"

namespace {

// Calls the editing rules directly, without running the whole program, and compares the returned
// value, the cursor state or the board with what is expected. Boards are first filled with one
// known tile, so a cell that a rule left alone can be told from one it wrote. The placing tests
// also read the screen, since a placed tile must show in both the board and the picture. The last
// tests go through real files and small mounted file systems, and skip what the machine does not
// permit.
Board boardOf(TileCode code) {
    Board board;
    board.cells.fill(code);
    return board;
}

TEST(Editing, NewLevelHasThreeWalledSidesAndNoStartSquare) {
    // Start squares in every cell beforehand show that newLevel writes the whole board: a cell it
    // missed would still encode as 2.
    Board board = boardOf(TILE_PLAYER);
    newLevel(board);
    EXPECT_EQ(encodeLevel(board), newLevelFile().substr(0, BOARD_CELLS));
}

TEST(Editing, PlusAndMinusStepOverTheSwimmingPlayer) {
    // Code 9, the swimming player, is passed over in both directions: 8 steps to 10, and 10 steps
    // back to 8. The last value stands twice because a step past 14 or below 0 stays where it is.
    const TileCode up[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 14};
    TileCode selected = TILE_WALL;
    for (TileCode expected : up) EXPECT_EQ(selected = nextSelection(selected), expected);
    const TileCode down[] = {13, 12, 11, 10, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
    for (TileCode expected : down) EXPECT_EQ(selected = previousSelection(selected), expected);
}

TEST(Editing, EverySelectableTileHasALabelOfTwentyOneCharacters) {
    TileCode selected = TILE_WALL;
    for (int step = 0; step < TILE_CODE_COUNT - 1; ++step) {  // every code but the swimming player
        EXPECT_EQ(std::string(selectionLabel(selected)).size(), 21u) << selected;
        selected = nextSelection(selected);
    }
    // Each mystery life tile shares the label of its plain counterpart, so the label alone does
    // not tell the two apart.
    EXPECT_EQ(selectionLabel(TILE_MYSTERY_LIFE_PLUS), selectionLabel(TILE_LIFE_PLUS));
    EXPECT_EQ(selectionLabel(TILE_MYSTERY_LIFE_MINUS), selectionLabel(TILE_LIFE_MINUS));
}

TEST(Editing, TheCursorStopsAtTheEdgesAndNeverWraps) {
    struct CursorCase {
        int column, row, dColumn, dRow;
        bool moves;
    };
    // The first four press against each edge, the next four arrive at an edge from the square
    // before it, and the last two press against a side from a corner.
    const CursorCase cases[] = {
        {1, 5, -1, 0, false}, {20, 5, 1, 0, false}, {7, 1, 0, -1, false}, {7, 14, 0, 1, false},
        {2, 5, -1, 0, true},  {19, 5, 1, 0, true},  {7, 2, 0, -1, true},  {7, 13, 0, 1, true},
        {20, 1, 1, 0, false}, {1, 14, -1, 0, false},
    };
    for (const CursorCase& c : cases) {
        EditorState state;
        state.cursorColumn = c.column;
        state.cursorRow = c.row;
        // The cell number repeats the column and row, so the three fields must be set together:
        // (7, 13) is cell 12 * 20 + 7 = 247, and a step down must make it 267.
        state.cursorCell = cellIndex(c.column, c.row);
        EXPECT_EQ(moveCursor(state, c.dColumn, c.dRow), c.moves) << c.column << "," << c.row;
        int column = c.moves ? c.column + c.dColumn : c.column, row = c.moves ? c.row + c.dRow : c.row;
        EXPECT_EQ(state.cursorColumn, column);
        EXPECT_EQ(state.cursorRow, row);
        EXPECT_EQ(state.cursorCell, cellIndex(column, row));
    }
}

class Placing : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        board = boardOf(TILE_WAY);
        newLevel(board);
    }
    void placeAt(int column, int row, TileCode code) {
        // Each placement gets a fresh editor state, so only the board and the screen carry over
        // from one call to the next.
        EditorState state;
        state.cursorColumn = column;
        state.cursorRow = row;
        state.cursorCell = cellIndex(column, row);
        state.selectedTile = code;
        placeTile(state, board);
    }
    int startSquares() const {
        // Cells are numbered from 1 and element 0 belongs to no square, so the count starts one
        // past the beginning.
        return static_cast<int>(std::count(board.cells.begin() + 1, board.cells.end(), TILE_PLAYER));
    }
    Board board;
};

TEST_F(Placing, APlacedStartSquareIsTheOnlyOne) {
    board.cells[cellIndex(5, 3)] = TILE_PLAYER;
    board.cells[cellIndex(20, 14)] = TILE_PLAYER;
    // Square (5, 3) begins at pixel (4 * 32, 2 * 32) = (128, 64). It is drawn here by hand so that
    // the later look at the screen proves that placeTile drew way over it.
    drawTile(128, 64, TILE_PLAYER);
    placeAt(9, 9, TILE_PLAYER);
    EXPECT_EQ(startSquares(), 1);
    EXPECT_EQ(board.cells[cellIndex(9, 9)], TILE_PLAYER);
    EXPECT_EQ(board.cells[cellIndex(5, 3)], TILE_WAY);
    EXPECT_EQ(board.cells[cellIndex(20, 14)], TILE_WAY);
    EXPECT_EQ(tileOnSquare(5, 3), TILE_WAY) << "the old start square is drawn as way";
    EXPECT_EQ(tileOnSquare(9, 9), TILE_PLAYER);

    // Old and new start square are now the same cell, so clearing the old one after writing the
    // new one would leave none.
    placeAt(9, 9, TILE_PLAYER);
    EXPECT_EQ(startSquares(), 1) << "placed again on its own cell";
    EXPECT_EQ(tileOnSquare(9, 9), TILE_PLAYER);
}

TEST_F(Placing, AnyTileGoesOnAnyCellTheBorderIncluded) {
    placeAt(1, 1, TILE_EXIT);
    placeAt(20, 14, TILE_MONEY_1000);
    placeAt(4, 4, TILE_PLAYER);
    placeAt(4, 4, TILE_WATER);
    EXPECT_EQ(board.cells[1], TILE_EXIT);
    EXPECT_EQ(board.cells[280], TILE_MONEY_1000);
    EXPECT_EQ(startSquares(), 0) << "a start square can be overwritten";
    EXPECT_EQ(tileOnSquare(1, 1), TILE_EXIT);
    EXPECT_EQ(tileOnSquare(20, 14), TILE_MONEY_1000);
    EXPECT_EQ(tileOnSquare(4, 4), TILE_WATER);
}

TEST(SaveName, TheChosenNameIsOfferedWithoutItsExtensionAndCutToEight) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"LEVEL3.KSL", "LEVEL3"}, {"level1.ksl", "level1"}, {"A.KSL", "A"},
        {"ABCDEFGH.KSL", "ABCDEFGH"}, {"LONGERNAME123.KSL", "LONGERNA"},
    };
    for (const auto& [chosen, offered] : cases) EXPECT_EQ(offeredSaveName(chosen), offered) << chosen;
}

TEST(SaveName, BlankNamesAndNamesLeadingOutOfTheFolderAreRefused) {
    for (const char* name : {"", " ", "        ", "a/b", "..\\X", "/"}) EXPECT_TRUE(unusableSaveName(name)) << name;
    for (const char* name : {"A", " A", "LEVEL1", "my level", "-+.!"}) EXPECT_FALSE(unusableSaveName(name)) << name;
}

// The chosen file read into the board: what each kind of file gives.
TEST(LoadingTheChoice, ALevelLoadsAShortFileIsNoneAGoneFileOrAFifoFails) {
    TempDir dir;
    const std::string level = levelOf({"2158"});
    writeFile(dir.file("LEVEL.KSL"), level + "MORE");
    // One byte short of a level's 384: this gives false without an error, unlike a file that is
    // gone.
    writeFile(dir.file("SHORT.KSL"), level.substr(0, 383));
    std::string noFifo;
    bool fifo = makeFifo(dir.file("PIPE.KSL"), noFifo);
    InFolder inDir(dir.path);
    struct LoadCase {
        const char* name;
        bool loaded;
        int errorNumber;
    };
    const LoadCase cases[] = {
        {"LEVEL.KSL", true, 0},
        {"SHORT.KSL", false, 0},
        {"GONE.KSL", false, ERROR_FILE_NOT_FOUND},  // removed between the listing and the load
        {"PIPE.KSL", false, ERROR_PATH_ACCESS},
    };
    for (const LoadCase& c : cases) {
        if (!fifo && std::string(c.name) == "PIPE.KSL") continue;
        // Water encodes as 7, so a board that a failed load left untouched reads as 280 sevens,
        // and a partial load would show.
        Board board = boardOf(TILE_WATER);
        int errorNumber = 0;
        bool loaded = false;
        try {
            loaded = loadChosenLevel(board, c.name);
        } catch (const ProgramError& error) {
            errorNumber = error.errorNumber;
        }
        EXPECT_EQ(loaded, c.loaded) << c.name;
        EXPECT_EQ(errorNumber, c.errorNumber) << c.name;
        EXPECT_EQ(encodeLevel(board), c.loaded ? level.substr(0, 280) : std::string(280, '7')) << c.name;
    }
    EXPECT_EQ(readFile(dir.file("SHORT.KSL")), level.substr(0, 383));
    // The skip stands after the loop so that the other cases are still checked where no FIFO can
    // be made.
    if (!fifo) GTEST_SKIP() << "the FIFO's case left out: " << noFifo;
}

// A tmpfs mounted on a scratch folder, undone at the end.
class SaveFailures : public ::testing::Test {
protected:
    // The save with the name typed and ENTER; gives the error number, or 0.
    int saveAs(const std::string& typed) {
        startGraphicsScript("\"" + typed + "\" ENTER");
        InFolder onDisk(dir.path);
        Board board = boardOf(TILE_WAY);
        newLevel(board);
        try {
            // With no chosen name the field starts empty, so the typed text is the whole name.
            saveLevel(board, "");
        } catch (const ProgramError& error) {
            return error.errorNumber;
        }
        return 0;
    }
    ScratchMount disk;
    // Refers into disk and must stay declared after it, because members are initialised in the
    // order of their declaration.
    const TempDir& dir = disk.dir;
};

TEST_F(SaveFailures, AFullDiskEndsWithError61AndLeavesNoTornFile) {
    if (!disk.mountTmpfs("size=8k")) GTEST_SKIP() << disk.refusal;
    // 8192 bytes are the whole 8k of the mount, so nothing is left for the level.
    writeFile(dir.file("FILLER"), std::string(8192, 'x'));
    EXPECT_EQ(saveAs("A"), ERROR_DISK_FULL);
    EXPECT_FALSE(std::filesystem::exists(dir.file("A.KSL")));
}

TEST_F(SaveFailures, AReadOnlyMediumEndsWithError70AndTheOldFileStaysWhole) {
    if (!disk.mountTmpfs("size=64k")) GTEST_SKIP() << disk.refusal;
    std::string old = levelOf({"2", "8"});
    writeFile(dir.file("A.KSL"), old);
    // The old file has to be written before this, as the medium takes no writes afterwards.
    ASSERT_TRUE(disk.remountReadOnly()) << disk.refusal;
    EXPECT_EQ(saveAs("A"), ERROR_PERMISSION_DENIED);
    EXPECT_EQ(readFile(dir.file("A.KSL")), old);
}

}  // namespace
