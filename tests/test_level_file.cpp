// Tests of level files: names, reading by length, the character codec, and odd files played through the program.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>

#include "game/level_file.h"
#include "kit/program_error.h"
#include "tests/support/game_test_support.h"
#include "tests/support/test_system.h"

namespace {

// The 280 cell characters cycling through all fifteen tile characters.
std::string allTileCharacters() {
    // The remainder wraps the characters: n = 14 takes the fifteenth and n = 15 the first again.
    // As 280 is 18 times 15 plus 10, the last round stops after ten.
    std::string text;
    for (int n = 0; n < 280; ++n) text += TILE_KINDS[n % TILE_CODE_COUNT].character;
    return text;
}

// Turns the outcome of a reading into one number that a table can hold. A reading that returns,
// with a level or with nothing, gives 0, so a missing error shows up as 0 against the expected
// number.
int errorNumberOfReading(const std::string& name) {
    try {
        readLevelFile(name);
    } catch (const ProgramError& error) {
        return error.errorNumber;
    }
    return 0;
}

TEST(LevelFile, NamesHaveNoBlanksOrLeadingZeros) {
    EXPECT_EQ(levelFileName(1), "LEVEL1.KSL");
    EXPECT_EQ(levelFileName(10), "LEVEL10.KSL");
    EXPECT_EQ(levelFileName(123), "LEVEL123.KSL");
}

// A level is three records of 128 bytes, 384 in all. One byte fewer gives nothing, and bytes past
// the 384th are dropped from the result but stay in the file. The cases take turns with one file
// name, each overwriting the last.
TEST(LevelFile, OnlyWholeRecordsMakeALevel) {
    TempDir dir;
    std::string level = levelOf({"28"});
    struct Case { const char* what; std::string bytes; std::optional<std::string> expected; };
    const Case cases[] = {
        {"empty", "", std::nullopt},
        {"one record", level.substr(0, 128), std::nullopt},
        {"383 bytes", level.substr(0, 383), std::nullopt},
        {"384 bytes", level, level},
        {"400 bytes read as 384", level + std::string(16, '5'), level},
        {"zero bytes kept", std::string(384, '\0'), std::string(384, '\0')},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("L.KSL"), c.bytes);
        EXPECT_EQ(readLevelFile(dir.file("L.KSL")), c.expected) << c.what;
        EXPECT_EQ(readFile(dir.file("L.KSL")), c.bytes) << c.what << ": the file is left as it was";
    }
}

// An absent file is an ordinary answer, nothing, and raises no error. Reading must also leave no
// new file behind, because a file left there would be found by the next reading.
TEST(LevelFile, MissingFileIsNoLevelAndIsNotCreated) {
    TempDir dir;
    EXPECT_EQ(readLevelFile(dir.file("LEVEL1.KSL")), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(dir.file("LEVEL1.KSL")));
}

TEST(LevelFile, UnreadableFilesRaiseTheirError) {
    // The link's target lies in a second folder that holds nothing, so a file appearing there
    // could only come from opening the link.
    TempDir dir, outside;
    std::filesystem::create_directory(dir.file("LEVEL1.KSL"));
    std::string noFifo, noLink;
    // Not every system or account can make a FIFO or a symbolic link. The flag decides whether the
    // case runs, and the string receives the reason for leaving it out.
    bool fifo = makeFifo(dir.file("LEVEL2.KSL"), noFifo);
    bool link = makeSymlink(outside.file("NONE.KSL"), dir.file("LEVEL3.KSL"), noLink);
    // LEVEL4 is a regular file, which a later case uses as if it were a folder on the path.
    writeFile(dir.file("LEVEL4"), levelOf({"28"}));
    struct Case {
        const char* what;
        std::string name;
        int errorNumber;
        bool made;
    };
    const Case cases[] = {
        {"a folder", dir.file("LEVEL1.KSL"), ERROR_PATH_ACCESS, true},
        {"a FIFO", dir.file("LEVEL2.KSL"), ERROR_PATH_ACCESS, fifo},
        {"a dangling symbolic link", dir.file("LEVEL3.KSL"), ERROR_PATH_ACCESS, link},
        {"a file as a folder on the path", dir.file("LEVEL4/LEVEL1.KSL"), ERROR_PATH_NOT_FOUND, true},
        {"a missing folder on the path", dir.file("NONE/LEVEL1.KSL"), ERROR_PATH_NOT_FOUND, true},
    };
    for (const Case& c : cases) {
        // A case whose file could not be made would meet a plain missing file, which gives nothing
        // and so error number 0.
        if (!c.made) continue;
        EXPECT_EQ(errorNumberOfReading(c.name), c.errorNumber) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(outside.file("NONE.KSL")));
    // A set keeps one copy of a reason that both cases share. The skip comes last, after the cases
    // that could be made have been checked.
    std::set<std::string> leftOut;
    if (!fifo) leftOut.insert(noFifo);
    if (!link) leftOut.insert(noLink);
    skipForCasesLeftOut(leftOut);
}

// Cells are numbered from 1 while the text counts from 0, so character n - 1 belongs to cell n.
// The 104 blanks fill the text up to a whole level, and encoding gives the 280 cells without them.
TEST(LevelCodec, DecodeThenEncodeGivesTheCellsBack) {
    Board board = wallBoard();
    std::string cells = allTileCharacters();
    decodeLevel(cells + std::string(104, ' '), board);
    // A tile's code is its place in TILE_KINDS: cell 1 holds code 0, cell 15 code 14 and cell 16
    // code 0 again.
    for (int n = 1; n <= 280; ++n) ASSERT_EQ(board.cells[n], (n - 1) % TILE_CODE_COUNT) << "cell " << n;
    EXPECT_EQ(encodeLevel(board), cells);
    std::string file = levelFileText(board);
    ASSERT_EQ(file.size(), 384u);
    EXPECT_EQ(file.substr(0, 280), cells);
    EXPECT_EQ(file.substr(280), std::string(104, ' '));
}

// Pins where a square lands in the file: cell (row - 1) * 20 + column, at the byte one lower.
// Column 20, row 14 is cell 280 and byte 279. Column 8, row 7 is cell 128 and byte 127, the last
// of the first 128-byte record.
TEST(LevelCodec, ByteOffsetsOfCells) {
    Board board = wallBoard();
    board.cells.fill(TILE_WAY);
    for (int column = 1; column <= 20; ++column) board.cells[cellIndex(column, 1)] = TILE_WALL;
    board.cells[cellIndex(20, 14)] = TILE_EXIT;
    board.cells[cellIndex(8, 7)] = TILE_MONEY_1000;   // the last cell of record 1
    board.cells[cellIndex(9, 7)] = TILE_MONEY_100;    // the first cell of record 2
    std::string file = levelFileText(board);
    EXPECT_EQ(file.substr(0, 20), std::string(20, '0'));
    EXPECT_EQ(file[127], 'E');
    EXPECT_EQ(file[128], 'A');
    EXPECT_EQ(file[279], '8') << "bottom-right corner";
    EXPECT_EQ(file[280], ' ');
    // The search gives the first '8', so this also shows that no earlier cell was written as an
    // exit.
    EXPECT_EQ(file.find('8'), 279u);

    // Decoding into a fresh board shows that reading uses the same numbering as writing, across
    // the border between records too.
    Board decoded = wallBoard();
    decodeLevel(file, decoded);
    EXPECT_EQ(decoded.cells[280], TILE_EXIT);
    EXPECT_EQ(decoded.cells[128], TILE_MONEY_1000);
}

// The board is filled with one money tile first, so a character that decodes to nothing shows as
// that tile left standing. Only '2' and '9' among the first ten characters are tiles; the letters
// a to e, F, the blank and x change nothing.
TEST(LevelCodec, OtherCharactersKeepTheOldCell) {
    Board board = wallBoard();
    board.cells.fill(TILE_MONEY_10);
    std::string text = levelOf({"2abcde9F x"});
    // The bytes put at 25 and 26 land in cells 26 and 27, beyond the ten cells that the table
    // covers.
    text[25] = '\0';
    text[26] = '\xB3';
    decodeLevel(text, board);
    const TileCode expected[] = {TILE_PLAYER, 1, 1, 1, 1, 1, TILE_PLAYER_SWIMMING, 1, 1, 1};
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(board.cells[n], expected[n - 1]) << "cell " << n;
    EXPECT_EQ(board.cells[26], TILE_MONEY_10) << "zero byte";
    EXPECT_EQ(board.cells[27], TILE_MONEY_10) << "byte 0xB3";
    // Cell 11 lies past the given text, where levelOf has put a wall character. It replaces the
    // money, so decoding went on after the strange characters.
    EXPECT_EQ(board.cells[11], TILE_WALL);
}

// The later start wins: the fourth column of row 14 is cell 13 * 20 + 4 = 264. The earlier '2' is
// still decoded as a player tile on the board. Without any '2' there is no start, and the result
// is empty.
TEST(LevelCodec, StartSquareIsTheLastTwo) {
    Board board = wallBoard();
    std::optional<BoardSquare> start = decodeLevel(levelOf({"2", "", "", "", "", "", "", "", "", "", "", "", "", "0002"}), board);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->column, 4);
    EXPECT_EQ(start->row, 14);
    EXPECT_EQ(start->cell, 264);
    EXPECT_EQ(board.cells[1], TILE_PLAYER);
    EXPECT_FALSE(decodeLevel(levelOf({"38"}), board).has_value());
}

// ---- Odd level files played through the program --------------------------

enum class EndBox { NONE, WON, LOST };

// A square of the board, counted from 1, and the tile code expected on it after the last key.
struct SquareShown {
    int column, row, code;
};

// The length of the text decides how many characters are read back, so its trailing blanks are
// part of what is checked.
struct TextShown {
    int row, column;
    std::string text;
};

// One level file, the keys to play on it and what the screen must show at the end. Empty lists of
// squares or texts check nothing; the box is compared in each case, with NONE standing for no box.
struct OddLevel {
    const char* what;
    std::optional<std::string> level1;  // nothing: no LEVEL1.KSL
    const char* keys;                   // after ENTER on "START GAME"
    EndBox box;
    std::vector<SquareShown> squares;
    std::vector<TextShown> texts;
};

// Counts through the byte values, wrapping after 255, until 384 bytes are gathered. When tile
// characters are left out, a skipped value adds nothing, so the count runs past 384 to fill the
// text.
std::string binaryJunk(bool withTileCharacters) {
    std::string bytes;
    for (int n = 0; bytes.size() < 384; ++n) {
        char c = static_cast<char>(n % 256);
        if (withTileCharacters || !tileCodeOfCharacter(c)) bytes += c;
    }
    return bytes;
}

// Tells the two boxes apart by the words at one place on the screen, each read at its own length,
// ten characters or eight. Anything else there counts as no box.
EndBox boxOnScreen() {
    if (screenText(280, 228, 10) == "YOU LOOSE!") return EndBox::LOST;
    if (screenText(280, 228, 8) == "YOU WIN!") return EndBox::WON;
    return EndBox::NONE;
}

TEST(OddLevelFiles, PlayOrEndWithoutCrashing) {
    // Start and exit lie side by side, so a single RIGHT clears the level. With no LEVEL2.KSL to
    // follow, that is the win box.
    const std::string level = levelOf({"28"});
    // clang-format off
    const OddLevel cases[] = {
        {"missing", std::nullopt, "", EndBox::WON, {}, {}},
        {"empty", std::string(), "", EndBox::WON, {}, {}},
        {"383 bytes", level.substr(0, 383), "", EndBox::WON, {}, {}},
        {"384 bytes", level, "RIGHT", EndBox::WON, {{1, 1, TILE_WAY}, {2, 1, TILE_EXIT}}, {{59, 56, " THIS LEVEL IS CLEAR!   "}}},
        {"400 bytes", level + std::string(16, '2'), "RIGHT", EndBox::WON, {{1, 1, TILE_WAY}, {2, 1, TILE_EXIT}}, {}},
        {"binary junk", binaryJunk(false), "RIGHT DOWN LEFT UP ESC", EndBox::LOST, {{1, 1, TILE_WALL}, {20, 14, TILE_WALL}}, {}},
        {"junk with tile bytes", binaryJunk(true), "RIGHT DOWN LEFT UP ESC", EndBox::LOST, {}, {}},
        {"lower-case letters", levelOf({"2abcde", "3"}), "RIGHT DOWN ESC", EndBox::LOST,
         {{2, 1, TILE_WALL}, {6, 1, TILE_WALL}, {1, 1, TILE_WAY}, {1, 2, TILE_PLAYER}}, {}},
        {"no start square", levelOf({"0318"}), "RIGHT RIGHT", EndBox::WON, {{2, 1, TILE_WAY}, {3, 1, TILE_WAY}},
         {{59, 33, " 10"}}},
        {"two start squares", levelOf({"2332"}), "LEFT LEFT LEFT ESC", EndBox::LOST,
         {{1, 1, TILE_PLAYER}, {2, 1, TILE_WAY}, {4, 1, TILE_WAY}}, {}},
        {"no exit", levelOf({"233", "333"}), "RIGHT DOWN LEFT ESC", EndBox::LOST, {{1, 2, TILE_PLAYER}}, {}},
        {"every cell water", std::string(280, '7') + std::string(104, ' '), "RIGHT", EndBox::LOST,
         {{1, 1, TILE_WAY}, {3, 1, TILE_WATER}}, {{59, 50, "-1 "}, {59, 56, " I LIKE SWIMMING!       "}}},
    };
    // clang-format on
    for (const OddLevel& c : cases) {
        // A new folder for each case keeps the level of one case from being found by the next.
        TempDir dir;
        // No value and an empty string are different cases: the first writes no file, the second a
        // file of 0 bytes.
        if (c.level1) writeFile(dir.file("LEVEL1.KSL"), *c.level1);
        RunResult run = runScript(std::string("ENTER ") + c.keys, dir.path);
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(boxOnScreen(), c.box) << c.what;
        for (const SquareShown& s : c.squares) {
            EXPECT_EQ(tileOnSquare(s.column, s.row), s.code) << c.what << ": square " << s.column << "," << s.row;
        }
        for (const TextShown& t : c.texts) {
            EXPECT_EQ(fontTextAt(t.row, t.column, static_cast<int>(t.text.size())), t.text) << c.what;
        }
        if (c.level1) {
            // Playing must leave the level file byte for byte as it was, even where the file is
            // cut short or too long.
            EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), *c.level1) << c.what;
        }
        EXPECT_FALSE(std::filesystem::exists(dir.file("LEVEL2.KSL"))) << c.what;
    }
}

// A missing level file is taken as the end of the levels, so a folder without LEVEL1.KSL is won at
// once. The box is drawn over the menu without clearing it, which the pixel and the text outside
// the box show.
TEST(OddLevelFiles, MissingFirstLevelWinsOverTheMenu) {
    TempDir dir;
    runScript("ENTER", dir.path);
    EXPECT_EQ(boxOnScreen(), EndBox::WON);
    EXPECT_EQ(pixelAt(13, 13), 11) << "the banner stays beneath the box";
    EXPECT_EQ(fontTextAt(36, 34, 11), "INFORMATION") << "and so does the menu";
}

// Unlike a missing file, a folder of that name is an error: the program leaves graphics, writes
// the error as text and ends with status 1. The expected number is worked out from EISDIR through
// the program's own mapping.
TEST(OddLevelFiles, FolderNamedLikeTheLevelEndsOnTheErrorScreen) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("LEVEL1.KSL"));
    RunResult run = runScript("ENTER", dir.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(screenState().inGraphics);
    EXPECT_NE(run.textLog.find("ERROR " + std::to_string(errorNumberFromErrno(EISDIR))), std::string::npos)
        << run.textLog;
}

}  // namespace
