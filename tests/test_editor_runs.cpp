// Whole runs of the level editor through the real program: its screens, its keys, the files it loads and saves.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <set>

#include "tests/support/game_test_support.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

// Each test makes a scratch folder, plays a script of keys through the program from its main menu,
// then looks at the screen as the script left it or at the files in the folder. A script that
// stops inside the editor leaves the editor's screen to be read, while one that saves or leaves
// ends back in the menu. Every run starts the program afresh, so a second run in the same folder
// knows of the first only through its files. This constant opens the scripts, and its trailing
// blank lets further keys be appended directly.
const std::string TO_EDITOR = "DOWN ENTER ";

std::string upperCased(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A level told apart by its number k: money 10 in its first k cells of row 2.
std::string numberedLevel(int k) {
    // A row has 20 cells, so the number wraps: 26 gives six cells of money, just as 6 does.
    // Neighbouring numbers still differ, which is enough to notice a choice that is off by one
    // file.
    return levelOf({"", std::string(static_cast<std::size_t>(k % 20), '1')});
}

std::string withCell(std::string text, int cell, char c) {
    // Cells count from 1 and the string from 0. The cell of a square is (row - 1) * 20 + column,
    // so the cursor's first square (2, 2) is cell 22. The text is taken by value, so calls can be
    // nested without changing the level they start from.
    text[static_cast<std::size_t>(cell - 1)] = c;
    return text;
}

std::string repeated(const std::string& key, int times) {
    std::string keys;
    // The blank after each key keeps the result ready for joining; zero times gives an empty
    // string.
    for (int i = 0; i < times; ++i) keys += key + " ";
    return keys;
}

bool fullMenuWithEditorMarked() {
    // Colour 4 at y = 234 lies in text row 30, the editor's entry, and marks it, while 7 at y =
    // 186 lies in row 24, the first entry, which is unmarked. The last two points lay under the
    // editor's board and its preview outline, so 0 there shows that the editor's screen has been
    // cleared.
    return pixelAt(13, 13) == 11 && fontTextAt(30, 34, 12) == "LEVEL EDITOR" && pixelAt(240, 234) == 4 &&
           pixelAt(240, 186) == 7 && pixelAt(600, 440) == 0 && pixelAt(0, 470) == 0;
}

// True when the 8 x 8 pixels from (x, y) show the glyph of `code` lit.
bool glyphShown(int x, int y, int code) {
    for (int r = 0; r < 8; ++r) {
        for (int k = 0; k < 8; ++k) {
            bool lit = pixelAt(x + k, y + r) != 0;
            // The highest bit of a font byte is the leftmost pixel, hence the shift by 7 - k. Any
            // colour but 0 counts as lit, so the glyph's colours play no part.
            if (lit != (((FONT_8X8[code][r] >> (7 - k)) & 1) != 0)) return false;
        }
    }
    return true;
}

// The selection preview: the tile inside its light red outline.
bool previewShows(int code) {
    for (int d = 0; d < 32; ++d) {
        if (pixelAt(d, 448) != 12 || pixelAt(d, 479) != 12 || pixelAt(0, 448 + d) != 12 || pixelAt(31, 448 + d) != 12) {
            return false;
        }
    }
    // The outline covers the outermost pixels of the 32 x 32 tile, so only the inner 30 x 30 are
    // compared with the tile's picture. The preview starts at y = 448, which is 14 * 32, just
    // below the board's last row.
    for (int dy = 1; dy < 31; ++dy) {
        for (int dx = 1; dx < 31; ++dx) {
            if (pixelAt(dx, 448 + dy) != tilePixel(code, dx, dy)) return false;
        }
    }
    return true;
}

bool cursorOutlineAt(int column, int row) {
    // Square (2, 2) begins at pixel (32, 32). Only the four border lines are compared, so the
    // result says nothing of the tile inside them.
    int x = (column - 1) * 32, y = (row - 1) * 32;
    for (int d = 0; d < 32; ++d) {
        if (pixelAt(x + d, y) != 14 || pixelAt(x + d, y + 31) != 14 || pixelAt(x, y + d) != 14 ||
            pixelAt(x + 31, y + d) != 14) {
            return false;
        }
    }
    return true;
}

TEST(EditorRuns, TheEntryScreenShowsTheFrameTheKeyHelpAndTheList) {
    TempDir dir;
    writeFile(dir.file("LEVEL1.KSL"), numberedLevel(1));
    // The script ends with the chooser still open, which needs at least one level file: in an
    // empty folder the editor goes straight to a new level.
    runScript(TO_EDITOR, dir.path);
    EXPECT_EQ(pixelAt(13, 13), 11) << "the banner stays";
    EXPECT_EQ(fontTextAt(24, 34, 10), std::string(10, ' ')) << "the menu is blanked";
    EXPECT_EQ(pixelAt(206, 198), 15);
    EXPECT_EQ(pixelAt(305, 409), 8);
    EXPECT_EQ(pixelAt(250, 405), 0);
    EXPECT_EQ(fontTextAt(26, 42, 13), "ENTER  = LOAD");
    EXPECT_EQ(fontTextAt(28, 42, 12), "ESC    = NEW");
    // The arrows are checked as glyphs by pixel position: x = 328 is text column 42 and y = 232 is
    // text row 30, so each stands just before the text read from column 43.
    EXPECT_TRUE(glyphShown(328, 232, 24)) << "the upward arrow";
    EXPECT_EQ(fontTextAt(30, 43, 14), " UP   = SELECT");
    EXPECT_TRUE(glyphShown(328, 248, 25)) << "the downward arrow";
    EXPECT_EQ(fontTextAt(32, 43, 14), " DOWN = SELECT");
    EXPECT_TRUE(textColoursAre(26, 42, 13, 15, 11, 3));
    EXPECT_EQ(fontTextAt(26, 27, 12), "LEVEL1.KSL  ");
    EXPECT_TRUE(textColoursAre(26, 27, 12, 14, 10, 2));
}

TEST(EditorRuns, ANewLevelWithTheStripTheSelectionAndTheCursor) {
    TempDir dir;
    runScript(TO_EDITOR, dir.path);
    for (int column = 1; column <= 20; ++column) EXPECT_EQ(tileOnSquare(column, 1), TILE_WALL) << column;
    for (int row = 2; row <= 14; ++row) {
        EXPECT_EQ(tileOnSquare(1, row), TILE_WALL) << row;
        EXPECT_EQ(tileOnSquare(20, row), TILE_WALL) << row;
        // Column 2 is left out because the cursor's outline lies over (2, 2) and would hide the
        // plain tile there. The bottom square of that column is checked by itself below.
        for (int column = 3; column <= 19; ++column) EXPECT_EQ(tileOnSquare(column, row), TILE_WAY) << column << "," << row;
    }
    EXPECT_EQ(tileOnSquare(2, 14), TILE_WAY) << "the bottom edge has no wall";
    EXPECT_TRUE(cursorOutlineAt(2, 2));
    // Pixel (40, 40) is inside the cursor's square, whose pixels run from 32 to 63, so the way
    // must show through within the outline.
    EXPECT_EQ(pixelAt(40, 40), 7);
    EXPECT_TRUE(previewShows(TILE_WALL));
    for (int x = 32; x < 640; ++x) ASSERT_EQ(pixelAt(x, 450), tilePixel(TILE_WALL, x % 32, 2)) << x;
    // These four points are the light and dark corners of the two boxes in the strip. The label's
    // 21 characters fill x = 40 to 207, inside the first box, which runs from 35 to 209.
    EXPECT_EQ(pixelAt(35, 458), 15);
    EXPECT_EQ(pixelAt(209, 475), 8);
    EXPECT_EQ(pixelAt(227, 458), 15);
    EXPECT_EQ(pixelAt(620, 475), 8);
    EXPECT_EQ(fontTextAt(59, 6, 21), "<-- WALL             ");
    EXPECT_EQ(fontTextAt(59, 31, 46), "[F1] = SAVE      [ESC] = EXIT      +- = SELECT");
    EXPECT_TRUE(textColoursAre(59, 6, 21, 15, 11, 3));
    EXPECT_TRUE(textColoursAre(59, 31, 46, 15, 11, 3));
}

TEST(EditorRuns, TheNewLevelSavedAsAIsTheExactFile) {
    struct WayToANewLevel {
        const char* what;
        bool otherFile;
        std::string keys;
    };
    // Both ways must lead to the same bytes. The second needs another file in the folder, since
    // without the chooser ESC would leave the editor instead of giving a new level.
    const WayToANewLevel cases[] = {
        {"no level file", false, TO_EDITOR},
        {"ESC in the chooser", true, TO_EDITOR + "ESC "},
    };
    for (const WayToANewLevel& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.otherFile) writeFile(dir.file("OTHER.KSL"), numberedLevel(3));
        RunResult run = runScript(c.keys + "F1 \"A\" ENTER", dir.path);
        EXPECT_EQ(run.status, 0);
        // The whole file is compared, with the bytes after the 280 board cells as well.
        EXPECT_EQ(readFile(dir.file("A.KSL")), newLevelFile());
        EXPECT_TRUE(fullMenuWithEditorMarked());
    }
}

TEST(EditorRuns, TheSaveBoxesAndTheNameFieldOverTheBoard) {
    TempDir dir;
    runScript(TO_EDITOR + "F1", dir.path);
    EXPECT_EQ(screenText(304, 228, 4), "SAVE");
    EXPECT_TRUE(colouredAt(304, 228, 4, 14, 10, 2));
    EXPECT_EQ(pixelAt(284, 216), 15);
    EXPECT_EQ(pixelAt(354, 246), 8);
    EXPECT_EQ(screenText(208, 276, 18), "PLEASE ENTER NAME:");
    EXPECT_TRUE(colouredAt(208, 276, 18, 14, 10, 2));
    EXPECT_EQ(pixelAt(201, 269), 15);
    EXPECT_EQ(pixelAt(437, 288), 8);
    // The prompt's 18 characters end at 208 + 144 = 352 and one blank follows, so the field begins
    // at x = 360. Only its input mark stands there.
    EXPECT_EQ(screenText(360, 276, 2), "_ ") << "an empty field for a new level";
    // One pixel left of the box's edge at 284. The new level has way at this square, and its
    // picture must be intact right up to the box.
    EXPECT_EQ(pixelAt(283, 216), tilePixel(TILE_WAY, 283 % 32, 216 % 32)) << "the board around the box";
}

TEST(EditorRuns, PlusAndMinusShowTheSelectionAndItsLabel) {
    struct StepCase {
        int plus, minus;
        TileCode shown;
        const char* label;
    };
    // Nine steps up reach code 10, not 9, because the swimming player is passed over, and one step
    // back lands on 8. Thirteen steps reach the last tile, so 14 and 16 both stay on it, and a
    // step down from the wall stays on the wall.
    const StepCase cases[] = {
        {1, 0, TILE_MONEY_10, "<-- + 10 MONEY       "},  {2, 0, TILE_PLAYER, "<-- PLAYER STARTPOINT"},
        {8, 0, TILE_EXIT, "<-- EXIT (NEXT LEVEL)"},     {9, 0, TILE_MONEY_100, "<-- + 100 MONEY      "},
        {11, 0, TILE_MYSTERY_LIFE_MINUS, "<-- - 1 LIVE         "},
        {14, 0, TILE_MONEY_1000, "<-- + 1000 MONEY     "}, {16, 0, TILE_MONEY_1000, "<-- + 1000 MONEY     "},
        {9, 1, TILE_EXIT, "<-- EXIT (NEXT LEVEL)"},     {0, 1, TILE_WALL, "<-- WALL             "},
        {3, 3, TILE_WALL, "<-- WALL             "},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.plus) + " plus, " + std::to_string(c.minus) + " minus");
        TempDir dir;
        // The signs are quoted because they are typed characters, while names such as DOWN stand
        // for keys.
        runScript(TO_EDITOR + repeated("\"+\"", c.plus) + repeated("\"-\"", c.minus), dir.path);
        EXPECT_TRUE(previewShows(c.shown));
        EXPECT_EQ(fontTextAt(59, 6, 21), c.label);
    }
}

// The cursor stops at every edge: pushed past the top-left corner it places
// into cell 1, pushed past the bottom-right corner into cell 280.
TEST(EditorRuns, TheCursorStopsAtTheEdgesAndPlacesOnTheBorder) {
    TempDir dir;
    // From (2, 2) one LEFT and one UP reach the corner, so the other presses push against the
    // edge. Likewise 19 of the 25 RIGHT and 13 of the 20 DOWN are enough. The final UP takes the
    // outline off (19, 14), so that the tile placed there can be read.
    std::string keys = TO_EDITOR + "\"+\" LEFT LEFT LEFT UP UP UP ENTER " + repeated("RIGHT", 25) + repeated("DOWN", 20) +
                       "ENTER LEFT \"+\" ENTER UP";
    runScript(keys, dir.path);
    EXPECT_EQ(tileOnSquare(1, 1), TILE_MONEY_10) << "placed, and the outline gone";
    EXPECT_EQ(tileOnSquare(20, 14), TILE_MONEY_10);
    EXPECT_EQ(tileOnSquare(19, 14), TILE_PLAYER);
    EXPECT_TRUE(cursorOutlineAt(19, 13));

    runScript(keys + " F1 \"B\" ENTER", dir.path);
    // Cell 279 is 13 * 20 + 19, the square (19, 14), where the second plus had made the selection
    // a start square.
    std::string expected = withCell(withCell(withCell(newLevelFile(), 1, '1'), 280, '1'), 279, '2');
    EXPECT_EQ(readFile(dir.file("B.KSL")), expected);
}

TEST(EditorRuns, TheStartSquareStaysTheOnlyOne) {
    TempDir dir;
    // Cells 22 and 50 are the squares (2, 2) and (10, 3).
    const std::string two = withCell(withCell(newLevelFile(), 22, '2'), 50, '2');
    writeFile(dir.file("TWO.KSL"), two);
    // Three BKSP clear the offered name TWO, so the copy goes to a new file and TWO.KSL stays as
    // it was for the next run.
    runScript(TO_EDITOR + "ENTER F1 BKSP BKSP BKSP \"KEPT\" ENTER", dir.path);
    EXPECT_EQ(readFile(dir.file("KEPT.KSL")), two) << "a loaded level keeps both start squares until one is placed";

    // KEPT.KSL, written by the first run, is now listed before TWO.KSL, hence the DOWN. The start
    // square then goes to (3, 2), cell 23, and both old ones must turn to way.
    runScript(TO_EDITOR + "DOWN ENTER \"+\" \"+\" RIGHT ENTER F1 ENTER", dir.path);
    EXPECT_EQ(readFile(dir.file("TWO.KSL")), withCell(newLevelFile(), 23, '2'));
}

TEST(EditorRuns, ALoadedLevelOffersItsNameAndIsSavedBackOverItsFile) {
    TempDir dir;
    // The rows together hold each of the codes 1 to E, the swimming player's 9 among them, so
    // saving must bring back even a tile that the selection cannot reach. Cell 100 is the last
    // square of row 5.
    std::string level = withCell(withCell(levelOf({"2158", "37D4D6", "9ABCE"}), 100, '9'), 5, '8');
    writeFile(dir.file("LEVEL1.KSL"), numberedLevel(1));
    writeFile(dir.file("LEVEL3.KSL"), level);
    runScript(TO_EDITOR + "DOWN ENTER", dir.path);
    EXPECT_EQ(tileOnSquare(1, 1), TILE_PLAYER);
    EXPECT_EQ(tileOnSquare(6, 2), TILE_SWIM_PLUS);
    EXPECT_EQ(tileOnSquare(1, 3), TILE_PLAYER_SWIMMING);
    EXPECT_TRUE(cursorOutlineAt(2, 2));

    runScript(TO_EDITOR + "DOWN ENTER F1", dir.path);
    EXPECT_EQ(screenText(360, 276, 7), "LEVEL3_");

    RunResult run = runScript(TO_EDITOR + "DOWN ENTER RIGHT \"+\" ENTER F1 ENTER", dir.path);
    EXPECT_EQ(run.status, 0);
    // One RIGHT from (2, 2) leads to cell 23, where D becomes 1. All the other bytes must come
    // back unchanged, and the file that was not chosen keeps its own.
    EXPECT_EQ(readFile(dir.file("LEVEL3.KSL")), withCell(level, 23, '1'));
    EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), numberedLevel(1));
}

TEST(EditorRuns, EscLeavesWithoutAQuestionAndSavesNothing) {
    TempDir dir;
    writeFile(dir.file("LEVEL1.KSL"), numberedLevel(1));
    // The tile placed at (2, 2) changes only the board in memory; ESC drops it without a save.
    RunResult run = runScript(TO_EDITOR + "ENTER \"+\" ENTER ESC", dir.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fullMenuWithEditorMarked());
    EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), numberedLevel(1));
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"LEVEL1.KSL"}) << "the listing is gone, nothing else written";
}

// What odd folders, odd files and odd names get. Files not named in `after`
// are not looked at; an expected content of nothing means the file is absent.
struct BadInputCase {
    // Names the case in the messages of any check that fails.
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> folders;
    std::vector<std::string> fifos;
    std::string keys;  // after the editor has been entered
    // An empty optional asks that no entry of exactly this name exists, which differs from an
    // entry with empty content.
    std::vector<std::pair<std::string, std::optional<std::string>>> after;
};

std::vector<std::pair<std::string, std::string>> numberedFiles(int count) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int k = 1; k <= count; ++k) {
        // The leading zero makes the order by name equal the order by number: N02 comes before
        // N10, so the 44th file in the list is N44.KSL.
        std::string name = std::string("N") + (k < 10 ? "0" : "") + std::to_string(k) + ".KSL";
        files.emplace_back(name, numberedLevel(k));
    }
    return files;
}

std::vector<BadInputCase> badInputCases() {
    const std::string level = numberedLevel(5);
    // The three BKSP remove a name such as N25, so the level that was loaded is saved as Z.KSL and
    // its content tells which file had been chosen.
    const std::string saveAsZ = "F1 BKSP BKSP BKSP \"Z\" ENTER";
    // The list stops at its ends: 30 DOWN in 26 files rest on the last, and 50 DOWN then 7 UP in
    // 60 files go from 1 to 51 and back to 44. An offered name left as it is goes back into the
    // loaded file in its own letter case, whereas a changed or newly typed one is written in upper
    // case. A refused name stays in the field, so those cases delete it with BKSP before typing
    // the next.
    return {
        {"no level file: a new level at once", {}, {}, {}, "F1 \"A\" ENTER", {{"A.KSL", newLevelFile()}}},
        {"one file", {{"LEVEL1.KSL", level}}, {}, {}, "ENTER F1 ENTER", {{"LEVEL1.KSL", level}}},
        {"3 files, the last", numberedFiles(3), {}, {}, repeated("DOWN", 5) + "ENTER " + saveAsZ,
         {{"Z.KSL", numberedLevel(3)}}},
        {"25 files, the last", numberedFiles(25), {}, {}, repeated("DOWN", 30) + "ENTER " + saveAsZ,
         {{"Z.KSL", numberedLevel(25)}}},
        {"26 files, the last", numberedFiles(26), {}, {}, repeated("DOWN", 30) + "ENTER " + saveAsZ,
         {{"Z.KSL", numberedLevel(26)}}},
        {"60 files, the 44th", numberedFiles(60), {}, {}, repeated("DOWN", 50) + repeated("UP", 7) + "ENTER " + saveAsZ,
         {{"Z.KSL", numberedLevel(44)}}},
        {"a lower-case name", {{"level1.ksl", level}}, {}, {}, "ENTER F1 BKSP \"X\" ENTER",
         {{"LEVELX.KSL", level}, {"level1.ksl", level}}},
        {"a lower-case level saved under its own name goes back into its file", {{"level1.ksl", level}}, {}, {},
         "ENTER RIGHT RIGHT RIGHT RIGHT RIGHT \"+\" ENTER F1 ENTER",
         {{"level1.ksl", withCell(level, 27, '1')}, {"LEVEL1.KSL", std::nullopt}, {"level1.KSL", std::nullopt}}},
        {"of A.KSL and a.ksl, the one loaded is the one saved back", {{"A.KSL", level}, {"a.ksl", level}}, {}, {},
         "DOWN ENTER RIGHT RIGHT RIGHT RIGHT RIGHT \"+\" ENTER F1 ENTER",
         {{"a.ksl", withCell(level, 27, '1')}, {"A.KSL", level}}},
        {"a new level typed in lower case is written under the upper-case name", {}, {}, {}, "F1 \"abc\" ENTER",
         {{"ABC.KSL", newLevelFile()}, {"abc.KSL", std::nullopt}}},
        {"a mixed-case name", {{"Level2.Ksl", level}}, {}, {}, "ENTER F1 BKSP \"Y\" ENTER",
         {{"LEVELY.KSL", level}, {"Level2.Ksl", level}}},
        {"a folder X.KSL is not listed", {{"Y.KSL", level}}, {"X.KSL"}, {}, "ENTER F1 ENTER", {{"Y.KSL", level}}},
        {"a FIFO is not listed and never blocks", {{"B.KSL", level}}, {}, {"A.KSL"}, "ENTER F1 ENTER",
         {{"B.KSL", level}}},
        {"longer than 384 bytes: loaded, saved back as 384", {{"LONG.KSL", level + "EXTRA"}}, {}, {}, "ENTER F1 ENTER",
         {{"LONG.KSL", level}}},
        {"junk keeps the board's wall, a 9 is kept", {{"ODD.KSL", withCell(withCell(level, 30, '9'), 31, 'x')}}, {}, {},
         "ENTER F1 ENTER", {{"ODD.KSL", withCell(withCell(level, 30, '9'), 31, '0')}}},
        {"shorter than 384 bytes: a new level, an empty name, the file untouched",
         {{"SHORT.KSL", level.substr(0, 383)}}, {}, {}, "ENTER F1 \"N\" ENTER",
         {{"SHORT.KSL", level.substr(0, 383)}, {"N.KSL", newLevelFile()}}},
        {"a name of 8 blanks is asked again", {}, {}, {}, "F1 \"        \" ENTER \"A\" ENTER",
         {{"A.KSL", newLevelFile()}, {"        .KSL", std::nullopt}}},
        {"a name with a slash is asked again", {}, {}, {}, "F1 \"a/b\" ENTER BKSP BKSP BKSP \"C\" ENTER",
         {{"C.KSL", newLevelFile()}, {"a", std::nullopt}}},
        {"a name with a backslash is asked again", {}, {}, {}, "F1 \"..\\\\X\" ENTER BKSP BKSP BKSP BKSP \"D\" ENTER",
         {{"D.KSL", newLevelFile()}, {"..\\X.KSL", std::nullopt}}},
        {"a name taken by a folder is asked again", {}, {"Q.KSL"}, {}, "F1 \"Q\" ENTER BKSP \"R\" ENTER",
         {{"R.KSL", newLevelFile()}}},
        {"blanks after the name are dropped", {}, {}, {}, "F1 \"B  \" ENTER",
         {{"B.KSL", newLevelFile()}, {"B  .KSL", std::nullopt}}},
        {"blanks before the name are kept", {}, {}, {}, "F1 \" C \" ENTER", {{" C.KSL", newLevelFile()}}},
        {"a level whose name ends in a blank is saved back into its file", {{"T .KSL", level}}, {}, {},
         "ENTER RIGHT RIGHT RIGHT RIGHT RIGHT \"+\" ENTER F1 ENTER",
         {{"T .KSL", withCell(level, 27, '1')}, {"T.KSL", std::nullopt}}},
        {"ESC in the name field saves", {}, {}, {}, "F1 \"E\" ESC", {{"E.KSL", newLevelFile()}}},
    };
}

// True when two of the files differ in letter case alone, which a folder that ignores case cannot hold.
bool namesDifferOnlyInCase(const std::vector<std::pair<std::string, std::string>>& files) {
    std::set<std::string> upper;
    for (const auto& [name, bytes] : files) {
        if (!upper.insert(upperCased(name)).second) return true;
    }
    return false;
}

// Why the case's folder cannot be made here, "" when it can (its FIFOs made).
std::string folderOfCase(const BadInputCase& c, const TempDir& dir) {
    // Tested before anything is written, because on such a folder the second file would overwrite
    // the first and the case would check something else.
    if (foldersIgnoreLetterCase() && namesDifferOnlyInCase(c.files)) {
        return "files that differ in letter case alone: a folder here holds one name in any case";
    }
    for (const auto& [name, bytes] : c.files) writeFile(dir.file(name), bytes);
    for (const std::string& name : c.folders) fs::create_directory(dir.file(name));
    std::string why;
    for (const std::string& name : c.fifos) {
        if (!makeFifo(dir.file(name), why)) return why;
    }
    return "";
}

TEST(EditorRuns, BadInputTable) {
    std::set<std::string> leftOut;
    for (const BadInputCase& c : badInputCases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string why = folderOfCase(c, dir);
        if (!why.empty()) {
            // A set, so a reason shared by several cases is kept once.
            leftOut.insert(why);
            continue;
        }
        RunResult run = runScript(TO_EDITOR + c.keys, dir.path);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(fullMenuWithEditorMarked());
        // The exact names are read from the folder because asking whether abc.KSL exists would
        // also find ABC.KSL where letter case is ignored.
        std::set<std::string> names = entriesOf(dir.path);
        for (const auto& [name, bytes] : c.after) {
            if (bytes) {
                EXPECT_EQ(readFile(dir.file(name)), *bytes) << name;
            } else {
                EXPECT_EQ(names.count(name), 0u) << name << " is in the folder";  // by its exact name
            }
        }
        // A folder that bears a level's name must still be a folder, neither replaced nor removed
        // by the save.
        for (const std::string& name : c.folders) EXPECT_TRUE(fs::is_directory(dir.file(name))) << name;
        EXPECT_FALSE(fs::exists(dir.file("temp.$$$")));
    }
    // Comes last, so that every case that could be set up has been checked first.
    skipForCasesLeftOut(leftOut);
}

// Names typed into the SAVE box that Windows keeps no plain file under (a device's, a stream's) are asked
// again there, as any name it refuses, and nothing but the next name's file is written; elsewhere each is
// a plain file's name and saved as typed. Names beside them that only look like a device's are saved on both.
TEST(EditorRuns, SaveNamesWindowsCannotKeepAreAskedAgainThereAndSavedElsewhere) {
    const std::pair<const char*, bool> cases[] = {
        {"A:B", false},  {"AB:C", false},    {"CON", false},   {"con", false},      {"Prn", false},
        {"AUX", false},  {"NUL", false},     {"COM1", false},  {"com9", false},     {"LPT1", false},
        {"Lpt9", false}, {"CON.TXT", false}, {"nul.x", false}, {"COM1.TXT", false}, {"CONOUT$", false},
        {"CONS", true},  {"COM10", true},    {"NULL", true},   {"LPT", true},       {"A.B", true},
    };
    for (const auto& [typed, keptOnWindows] : cases) {
        SCOPED_TRACE(typed);
        TempDir dir;
        const std::string name = typed;
        bool askedAgain = ON_WINDOWS && !keptOnWindows;
        std::string keys = TO_EDITOR + "F1 \"" + name + "\" ENTER";
        if (askedAgain) keys += " " + repeated("BKSP", 8) + "\"OK\" ENTER";
        RunResult run = runScript(keys, dir.path);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(fullMenuWithEditorMarked());
        std::string saved = askedAgain ? "OK.KSL" : upperCased(name) + ".KSL";
        EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{saved});
        EXPECT_EQ(readFile(dir.file(saved)), newLevelFile());
    }
}

// Made in the editor, saved as LEVEL1, played to the exit.
TEST(EditorRuns, ALevelMadeInTheEditorIsPlayedToItsExit) {
    TempDir dir;
    // The start square goes to cell 22. One step back selects money 10 for cell 23, and seven
    // steps up from code 1 select code 8, the exit, for cell 24. After the save the menu still
    // marks the editor, so UP and ENTER start the game, and two moves to the right take the money
    // and reach the exit.
    std::string keys = TO_EDITOR + "\"+\" \"+\" ENTER RIGHT \"-\" ENTER RIGHT " + repeated("\"+\"", 7) +
                       "ENTER F1 \"LEVEL1\" ENTER UP ENTER RIGHT RIGHT";
    RunResult run = runScript(keys, dir.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), withCell(withCell(withCell(newLevelFile(), 22, '2'), 23, '1'), 24, '8'));
    EXPECT_EQ(screenText(280, 228, 8), "YOU WIN!");
    // The 10 is the money picked up on the way, so the game has read the middle tile as the editor
    // wrote it.
    EXPECT_EQ(fontTextAt(59, 33, 3), " 10");
}

}  // namespace
