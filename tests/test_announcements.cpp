// What a screen reader is told, over the whole program on the pack: each screen, each change, the where key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>

#include "platform/platform.h"
#include "platform/speech/announcer.h"
#include "platform/screen/screen_state.h"
#include "platform/screen/screen_words.h"
#include "tests/support/game_test_support.h"

namespace {

// Plays key scripts through the whole program, in a temporary copy of the level pack, and compares
// what it said with the lines expected. Table cases compare the last lines; other tests take the
// first ones, or read the final screen as a name, lines and a chosen line. A second group calls
// the platform's drawing functions directly and checks which words and pictures are kept. The last
// test finds its way through level 1 by parsing the where key's answer, choosing a step and
// running the longer script again.
const std::string PACK_DIR = std::string(KESTRANO_SOURCE_DIR) + "/levels";

// A folder holding the level pack.
struct PackFolder {
    // Each object has its own copy, so whatever a run changes in the folder reaches neither the
    // source tree nor the next test.
    TempDir dir;
    PackFolder() {
        for (const std::filesystem::directory_entry& level : std::filesystem::directory_iterator(PACK_DIR)) {
            std::filesystem::copy(level.path(), dir.file(level.path().filename().string()));
        }
    }
};

// What was said last: the lines of the run's end, as many as `count`.
std::vector<std::string> lastSaid(std::size_t count) {
    const std::vector<std::string>& said = headlessSaid();
    // With fewer lines than asked for, all are returned, and the comparison then fails on the
    // length.
    std::size_t from = said.size() > count ? said.size() - count : 0;
    return {said.begin() + static_cast<std::ptrdiff_t>(from), said.end()};
}

const char* const STATUS_AT_START = "LEVEL: 1 LIFES: 1 MONEY: 0 SWIM: 0";

struct SaidCase {
    const char* what;
    const char* keys;
    std::vector<std::string> lastLines;  // the run's last said lines, in order
};

const SaidCase SAID_CASES[] = {
    {"the menu says its name and the chosen item", "", {"Main menu", "START GAME"}},
    {"each step of the menu's mark says the item", "DOWN DOWN UP", {"LEVEL EDITOR", "INFORMATION", "LEVEL EDITOR"}},
    {"a game begins with its name and the counters", "ENTER", {"START GAME", "Game", STATUS_AT_START}},
    {"a step onto money says the counters and the message",
     "ENTER RIGHT",
     {STATUS_AT_START, "LEVEL: 1 LIFES: 1 MONEY: 10 SWIM: 0 OH, A LITTE BIT MONEY!"}},
    {"a plain step says the counters again", "ENTER DOWN", {"Game", STATUS_AT_START, STATUS_AT_START}},
    {"a step into a wall says what stood in the way", "ENTER UP", {"Game", STATUS_AT_START, "WALL"}},
    {"a step the game refuses in its own words says those alone, again when they are the same",
     "ENTER DOWN UP UP",
     {STATUS_AT_START, "I CAN'T MOVE BACKWART!", "I CAN'T MOVE BACKWART!"}},
    {"the step back says the message alone", "ENTER DOWN UP", {STATUS_AT_START, "I CAN'T MOVE BACKWART!"}},
    {"the where key says the four squares and the way to the exit",
     "ENTER F2",
     {STATUS_AT_START, "Up: WALL. Down: WAY. Left: WALL. Right: + 10 MONEY. EXIT (NEXT LEVEL): 17 right, 11 down."}},
    {"the where key never reaches the game",
     "ENTER F2 RIGHT",
     {"Up: WALL. Down: WAY. Left: WALL. Right: + 10 MONEY. EXIT (NEXT LEVEL): 17 right, 11 down.",
      "LEVEL: 1 LIFES: 1 MONEY: 10 SWIM: 0 OH, A LITTE BIT MONEY!"}},
    {"the where key outside a game", "F2", {"START GAME", "No player on the screen."}},
    {"the end of a game", "ENTER ESC", {STATUS_AT_START, "YOU LOOSE!"}},
    {"the name prompt, then each change of the name typed",
     "ENTER RIGHT ESC ENTER \"AB\" BKSP BKSP",
     {"YOU LOOSE!", "YOU HAVE REACHED A NEW HIGHSCORE!!!", "PLEASE ENTER YOUR NAME:", "A", "AB", "A", "blank"}},
    {"the high-score table says its first lines",
     "DOWN DOWN DOWN ENTER",
     {"High scores", "HIGHSCORES", "POINTS NAME DATE TIME", "1.", "2.", "3.", "4.", "5.", "6.", "34 more lines"}},
    {"the information screen says its captions",
     "DOWN DOWN ENTER",
     {"Information", "PLAYER WALL", "- 1 LIFE WATER (-1 SWIM)", "+ 1 LIFE EXIT (NEXT LEVEL)", "+ 10 MONEY + 1 SWIM",
      "+ 100 MONEY + OR - 1 LIFE", "+ 1000 MONEY UNDERGROUND WAY"}},
    {"the chooser says its help and the highlighted file, not the whole list",
     "DOWN ENTER",
     {"Level editor: choose a level file", "ENTER = LOAD", "ESC = NEW", "\xE2\x86\x91 UP = SELECT",
      "\xE2\x86\x93 DOWN = SELECT", "LEVEL1.KSL"}},
    {"each step in the chooser says the file highlighted", "DOWN ENTER DOWN DOWN", {"LEVEL10.KSL", "LEVEL11.KSL"}},
    {"the editor says the tile chosen and the cursor's square",
     "DOWN ENTER ESC",
     {"Level editor", "<-- WALL [F1] = SAVE [ESC] = EXIT +- = SELECT", "WAY, column 2, row 2"}},
    {"a new tile in the editor says its label alone, and no square off the board",
     "DOWN ENTER ESC \"+\"",
     {"WAY, column 2, row 2", "<-- + 10 MONEY"}},
    {"the where key in the editor says the cursor's square, the four around it and the tile chosen",
     "DOWN ENTER ESC RIGHT \"+\" F2",
     {"<-- + 10 MONEY",
      "Cursor: WAY, column 3, row 2. Up: WALL. Down: WAY. Left: WAY. Right: WAY. Tile chosen: + 10 MONEY."}},
    {"the editor's cursor says the square it moved to",
     "DOWN ENTER ESC RIGHT DOWN",
     {"WAY, column 3, row 2", "WAY, column 3, row 3"}},
    {"the editor's save prompt and the name typed", "DOWN ENTER ESC F1 \"X\"", {"SAVE", "PLEASE ENTER NAME:", "X"}},
};

void PrintTo(const SaidCase& c, std::ostream* out) {
    *out << '"' << c.what << '"';
}

// The plain tests named Said do not use this class. The table's cases run as WholeProgram/Said, so
// gtest does not meet two fixtures in one suite.
class Said : public ::testing::TestWithParam<SaidCase> {};

// gtest takes only letters, digits and underscores in a case's name, while `what` is a sentence
// with blanks.
std::string caseName(const ::testing::TestParamInfo<SaidCase>& info) {
    return caseNameOf(info.param.what);
}

TEST_P(Said, EndsWithTheLinesOfTheCase) {
    const SaidCase& c = GetParam();
    PackFolder pack;
    runScript(c.keys, pack.dir.path);
    EXPECT_EQ(lastSaid(c.lastLines.size()), c.lastLines);
}

INSTANTIATE_TEST_SUITE_P(WholeProgram, Said, ::testing::ValuesIn(SAID_CASES), caseName);

TEST(Said, TheStartUpCheckIsReadFromTheTextScreen) {
    PackFolder pack;
    runScript("", pack.dir.path);
    std::vector<std::string> first(headlessSaid().begin(), headlessSaid().begin() + 4);
    EXPECT_EQ(first,
              (std::vector<std::string>{"Start-up check", "KESTRANO Version 2.00",
                                        "ARROW KEYS AND ENTER CHOOSE - ESC ENDS A GAME - THE BEST FORTY ARE KEPT",
                                        "FREE MEMORY ......: OK - 640 KBYTE"}));
}

// ---- The screen read whole ------------------------------------------------------

TEST(ScreenRead, TheMenuHasItsFiveItemsAndTheChosenOne) {
    PackFolder pack;
    runScript("DOWN", pack.dir.path);
    ScreenReading reading = readScreen();
    EXPECT_EQ(reading.name, "Main menu");
    std::vector<std::vector<std::string>> items = {
        {"START GAME"}, {"LEVEL EDITOR"}, {"INFORMATION"}, {"HIGHSCORES"}, {"EXIT GAME"}};
    EXPECT_EQ(reading.lines, items);
    EXPECT_EQ(reading.chosenLine, 1);
}

TEST(ScreenRead, TheChoosersOptionsAreTheNamesAloneItsKeyHelpApart) {
    PackFolder pack;
    runScript("DOWN ENTER DOWN", pack.dir.path);
    ScreenReading reading = readScreen();
    ASSERT_GE(reading.lines.size(), 14u);
    for (const std::vector<std::string>& line : reading.lines) EXPECT_EQ(line.size(), 1u) << line[0];
    EXPECT_EQ(reading.lines[static_cast<std::size_t>(reading.chosenLine)], std::vector<std::string>{"LEVEL10.KSL"});
    EXPECT_EQ(reading.help, (std::vector<std::string>{"ENTER = LOAD", "ESC = NEW", "\xE2\x86\x91 UP = SELECT",
                                                      "\xE2\x86\x93 DOWN = SELECT"}));
}

TEST(ScreenRead, TheHighScoreTableHasAFieldForEachColumn) {
    PackFolder pack;
    // RIGHT picks up 10 money, ESC ends the game, ENTER goes on to the name prompt and the last
    // ENTER confirms the name.
    runScript("ENTER RIGHT ESC ENTER \"Ann\" ENTER", pack.dir.path);
    ScreenReading reading = readScreen();
    EXPECT_EQ(reading.name, "High scores");
    ASSERT_EQ(reading.lines.size(), 42u) << "the heading, the column headings and forty places";
    EXPECT_EQ(reading.lines[1], (std::vector<std::string>{"POINTS", "NAME", "DATE", "TIME"}));
    EXPECT_EQ(reading.lines[2], (std::vector<std::string>{"1.", "10", "Ann", "07.03.2001", "12:00:02"}));
    EXPECT_EQ(reading.chosenLine, -1);
}

// ---- What drawing does to the words ------------------------------------------------

class ScreenWordsTest : public GraphicsTest {};

// A character is 8 pixels wide and goes when its centre is filled: B spans 88 to 95 and is lost
// although 88 to 91 stay uncovered. A (centre 84) and D (centre 108) remain, and the gap splits
// the line into two runs.
TEST_F(ScreenWordsTest, AFillOverATextsCentresTakesThoseCharactersAway) {
    platformTextShown("ABCD", 80, 40);
    platformFillRect(92, 40, 103, 47, 0);  // the centres of B (92) and C (100)
    std::vector<WordLine> lines = wordLines(screenState().words);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].text, "A");
    EXPECT_EQ(lines[0].runs[1].text, "D");
    EXPECT_EQ(lines[0].runs[1].x, 104);
}

TEST_F(ScreenWordsTest, LinesAndPixelsLeaveTheWordsAndAClearTakesThemAll) {
    platformTextShown("AB", 80, 40);
    platformPictureShown(0, 0, 32, "WALL", PictureRole::SCENERY);
    // Line and pixel both lie on the row of the centres, y 44, and the pixel is A's centre itself,
    // where a fill would take the character away.
    platformLine(80, 44, 100, 44, 15);
    platformSetPixel(84, 44, 15);
    EXPECT_EQ(wordLines(screenState().words).size(), 1u);
    EXPECT_NE(pictureAt(screenState().words, 0, 0, 32), nullptr);
    platformClearGraphics();
    EXPECT_TRUE(wordLines(screenState().words).empty());
    EXPECT_EQ(pictureAt(screenState().words, 0, 0, 32), nullptr);
}

// A picture of 32 pixels at 32 ends on 32 + 32 - 1 = 63, so the outline from 33 to 62 is one pixel
// too small on each side.
TEST_F(ScreenWordsTest, AnOutlineMarksOnlyThePictureItLiesExactlyAround) {
    platformPictureShown(32, 32, 32, "WAY", PictureRole::SCENERY);
    platformRectOutline(33, 33, 62, 62, 14);
    EXPECT_FALSE(pictureAt(screenState().words, 32, 32, 32)->marked) << "inside it";
    platformRectOutline(32, 32, 63, 63, 14);
    EXPECT_TRUE(pictureAt(screenState().words, 32, 32, 32)->marked);
    platformPictureShown(32, 32, 32, "WALL", PictureRole::SCENERY);
    EXPECT_FALSE(pictureAt(screenState().words, 32, 32, 32)->marked) << "drawn again, it is unmarked";
}

// A spans -8 to -1, so the first text begins with B at 0. X spans 632 to 639, the last columns of
// the surface, and Y would begin at 640. Both texts are on row 0 and form one line.
TEST_F(ScreenWordsTest, TextsOffTheSurfaceKeepOnlyTheirCharactersOnIt) {
    platformTextShown("ABC", -8, 0);
    platformTextShown("XY", 632, 0);
    std::vector<WordLine> lines = wordLines(screenState().words);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].text, "BC");
    EXPECT_EQ(lines[0].runs[1].text, "X");
}

// ---- Level 1 played by ear ---------------------------------------------------------

// What the where key said: the name on each side and how far the exit is.
struct Around {
    std::map<std::string, std::string> sides;  // "Up" to "WALL"
    int exitRight = 0, exitDown = 0;
};

// "17 right, 11 down." (after the goal's name) as squares right and down.
void parseWay(const std::string& way, Around& around) {
    std::istringstream words(way);
    int count = 0;
    std::string direction;
    // Takes a number and a word at a time until a pair is incomplete. The words keep their comma
    // or full stop, so only their beginning is compared.
    while (words >> count >> direction) {
        if (direction.rfind("right", 0) == 0) around.exitRight = count;
        if (direction.rfind("left", 0) == 0) around.exitRight = -count;
        if (direction.rfind("down", 0) == 0) around.exitDown = count;
        if (direction.rfind("up", 0) == 0) around.exitDown = -count;
    }
}

Around parseAround(const std::string& said) {
    Around around;
    for (const char* side : {"Up", "Down", "Left", "Right"}) {
        std::size_t at = said.find(std::string(side) + ": ");
        if (at == std::string::npos) continue;
        // Skips the side's name, the colon and the blank: in "Up: WALL." the name starts at 0 + 2
        // + 2 = 4 and ends before the full stop at 8.
        at += std::char_traits<char>::length(side) + 2;
        around.sides[side] = said.substr(at, said.find('.', at) - at);
    }
    std::size_t goal = said.rfind(": ");
    if (goal != std::string::npos) parseWay(said.substr(goal + 2), around);
    return around;
}

struct Step {
    const char* side;
    const char* key;
    int dx, dy;
    const char* back;
};

const Step STEPS[] = {{"Up", "UP", 0, -1, "Down"},
                      {"Down", "DOWN", 0, 1, "Up"},
                      {"Left", "LEFT", -1, 0, "Right"},
                      {"Right", "RIGHT", 1, 0, "Left"}};

// The open side that brings the exit nearest, squares visited before counting against it; never the way back.
const Step* chooseStep(const Around& around, const std::string& lastSide, std::map<std::pair<int, int>, int>& visits) {
    const Step* best = nullptr;
    int bestScore = 0;
    for (const Step& step : STEPS) {
        // After a step Down, Up is left out, because the game refuses a step straight back.
        if (around.sides.at(step.side) == "WALL" || lastSide == step.back) continue;
        int right = around.exitRight - step.dx, down = around.exitDown - step.dy;
        // From 17 right and 11 down, Right (16 + 11) and Down (17 + 10) both score 27. Each
        // earlier visit adds 10, which drives the player out of loops. The lookup enters a new
        // square with 0, so the map cannot be const.
        int score = std::abs(right) + std::abs(down) + 10 * visits[{right, down}];
        // Only a lower score replaces the best, so a tie goes to the side earlier in STEPS, such
        // as Down before Right.
        if (!best || score < bestScore) best = &step, bestScore = score;
    }
    return best;
}

TEST(Said, LevelOneOfThePackIsPlayedToItsExitByWhatIsSaidAlone) {
    PackFolder pack;
    std::string keys = "ENTER";
    std::string lastSide;
    std::map<std::pair<int, int>, int> visits;
    for (int move = 0; move < 100; ++move) {
        // Each round plays the game from its start with one more key, so the same keys must lead
        // to the same square every time. F2 is asked last and not kept in `keys`.
        runScript(keys + " F2", pack.dir.path);
        const std::vector<std::string>& all = headlessSaid();
        if (std::any_of(all.begin(), all.end(),
                        [](const std::string& line) { return line.rfind("LEVEL: 2 ", 0) == 0; })) {
            // The run then ends with the screen's name, the counters of level 2 and the answer to
            // F2, so the name is third from the end.
            EXPECT_EQ(all.end()[-3], "Game") << "the next level begins";
            return;
        }
        std::string said = all.back();
        Around around = parseAround(said);
        // Stops here when a side was not said, before chooseStep looks all four up with at(),
        // which throws on a missing one.
        ASSERT_EQ(around.sides.size(), 4u) << said;
        const Step* step = chooseStep(around, lastSide, visits);
        ASSERT_NE(step, nullptr) << said;
        // A square is known by the way left from it to the exit, the same pair chooseStep looks
        // up. The square stepped to is counted, not the one left.
        ++visits[{around.exitRight - step->dx, around.exitDown - step->dy}];
        keys += std::string(" ") + step->key;
        lastSide = step->side;
    }
    FAIL() << "no exit after 100 moves: " << keys;
}

}  // namespace
