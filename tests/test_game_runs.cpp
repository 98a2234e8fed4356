// Whole games through the real program: from the menu over two levels to the end box and back to the menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/pictures/screen_image.h"
#include "tests/support/game_test_support.h"
#include "tests/support/score_test_support.h"

namespace {

// Level 1: money 10 and 100 on the way to the exit. Level 2 starts one row
// lower: swim, life, exit.
struct TwoLevels {
    // The folder that the program runs in; the constructor body fills it, so a test has both
    // levels ready as soon as the struct exists.
    TempDir dir;
    TwoLevels() {
        writeFile(dir.file("LEVEL1.KSL"), levelOf({"21A8"}));
        writeFile(dir.file("LEVEL2.KSL"), levelOf({"3", "2658"}));
    }
    // A high-score table that these games cannot enter: place 40 holds 4000.
    void fillTable() const {
        // The most these games earn is 110, far below 4000, so the key after the end box leads to
        // the menu and not to the question for a name.
        writeFile(dir.file("KESTRANO.HIG"), tableOfScores(std::vector<std::string>(40, " 4000")));
    }
};

// ENTER starts the game from the menu, three steps take 10, 100 and the exit of level 1, and three
// more take swim, life and the exit of level 2.
const char* const THROUGH_BOTH_LEVELS = "ENTER RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT";

// Reads as many characters of row 59 as the expected text has, so the trailing blank in " 2 " also
// shows that no second digit follows.
void expectStatus(const std::string& level, const std::string& lives, const std::string& money,
                  const std::string& swim) {
    EXPECT_EQ(fontTextAt(59, 2, 6), "LEVEL:");
    EXPECT_EQ(fontTextAt(59, 8, static_cast<int>(level.size())), level);
    EXPECT_EQ(fontTextAt(59, 21, static_cast<int>(lives.size())), lives);
    EXPECT_EQ(fontTextAt(59, 33, static_cast<int>(money.size())), money);
    EXPECT_EQ(fontTextAt(59, 49, static_cast<int>(swim.size())), swim);
}

// The two black pixels matter as much as the texts: they fail when a part of the board or of a box
// stays behind the menu.
bool fullMenuShown() {
    return pixelAt(13, 13) == 11 && fontTextAt(24, 34, 10) == "START GAME" && pixelAt(240, 186) == 4 &&
           pixelAt(600, 440) == 0 && pixelAt(0, 470) == 0;
}

TEST(GameRuns, TwoLevelsToTheWinBox) {
    TwoLevels game;
    RunResult run = runScript(THROUGH_BOTH_LEVELS, game.dir.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(screenText(280, 228, 8), "YOU WIN!");
    EXPECT_TRUE(colouredAt(280, 228, 8, 14, 10, 2));
    EXPECT_EQ(pixelAt(260, 216), 15);
    EXPECT_EQ(pixelAt(362, 246), 8);
    // Pixel 259 lies just left of the box edge at 260. Tiles repeat every 32 pixels, so it must
    // equal the wall tile's pixel 259 % 32 = 3, 230 % 32 = 6.
    EXPECT_EQ(pixelAt(259, 230), tilePixel(TILE_WALL, 259 % 32, 230 % 32)) << "the board around the box";
    EXPECT_EQ(tileOnSquare(1, 2), TILE_WAY);
    EXPECT_EQ(tileOnSquare(3, 2), TILE_WAY) << "the square left last shows way";
    EXPECT_EQ(tileOnSquare(4, 2), TILE_EXIT) << "the exit, without the player";
    EXPECT_EQ(tileOnSquare(4, 1), TILE_WALL) << "level 1's exit is gone with its board";
    // Money carries over between levels: 10 + 100 = 110. The life and the swim of level 2 raise
    // the starting values 1 and 0 to 2 and 1.
    expectStatus(" 2", " 2 ", " 110", " 1 ");
    EXPECT_EQ(messageOnScreen(), " THIS LEVEL IS CLEAR!   ");
}

TEST(GameRuns, AKeyAfterTheBoxLeadsBackToTheFullMenu) {
    TwoLevels game;
    game.fillTable();
    RunResult run = runScript(std::string(THROUGH_BOTH_LEVELS) + " \"x\"", game.dir.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fullMenuShown());
}

TEST(GameRuns, KeysTypedBeforeTheBoxDoNotCloseIt) {
    TwoLevels game;
    // The brackets send their keys in one go, so RIGHT and DOWN are already waiting when ESC ends
    // the game. The box must still be on the screen afterwards.
    runScript("ENTER RIGHT [ESC RIGHT DOWN]", game.dir.path);
    EXPECT_EQ(screenText(280, 228, 10), "YOU LOOSE!");
    EXPECT_TRUE(colouredAt(280, 228, 10, 14, 12, 4));
    EXPECT_EQ(pixelAt(268, 216), 15);
    EXPECT_EQ(pixelAt(370, 246), 8);
    EXPECT_EQ(pixelAt(267, 230), tilePixel(TILE_WALL, 267 % 32, 230 % 32));
    expectStatus(" 1", " 1 ", " 10", " 0 ");
}

TEST(GameRuns, ANewGameStartsAfresh) {
    TwoLevels game;
    game.fillTable();
    // Five steps reach level 2 with money 110, two lives and one swim, so each value checked below
    // differs from what the first game left. The full table keeps "x" and ENTER from landing in a
    // name prompt.
    RunResult run = runScript("ENTER RIGHT RIGHT RIGHT RIGHT RIGHT ESC \"x\" ENTER", game.dir.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(tileOnSquare(1, 1), TILE_PLAYER);
    EXPECT_EQ(tileOnSquare(2, 1), TILE_MONEY_10);
    expectStatus(" 1", " 1 ", " 0", " 0 ");
    EXPECT_EQ(messageOnScreen(), std::string(24, ' '));
}

TEST(InformationScreen, ShowsTheLegendAndComesBack) {
    TempDir dir;
    runScript("DOWN DOWN ENTER", dir.path);
    EXPECT_TRUE(showsTileAt(150, 151, TILE_PLAYER));
    EXPECT_TRUE(showsTileAt(350, 343, TILE_MYSTERY_LIFE_PLUS));
    EXPECT_TRUE(showsTileAt(350, 391, TILE_UNDERGROUND));
    EXPECT_EQ(screenText(192, 164, 6), "PLAYER");
    EXPECT_EQ(screenText(392, 260, 17), "EXIT (NEXT LEVEL)");
    EXPECT_EQ(screenText(192, 404, 12), "+ 1000 MONEY");
    EXPECT_EQ(pixelAt(13, 13), 11) << "the banner stays";
    runScript("DOWN DOWN ENTER RIGHT", dir.path);
    EXPECT_EQ(fontTextAt(36, 34, 11), "INFORMATION");
    // Menu items are 48 pixels apart, so the third one is marked at 186 + 2 * 48.
    EXPECT_EQ(pixelAt(240, 186 + 96), 4) << "with its item still marked";
    EXPECT_EQ(pixelAt(160, 160), 0) << "the legend is gone";
}

// ---- The script tool as a program -------------------------------------------

TEST(GameRuns, ScriptToolPlaysTheSameGame) {
    TwoLevels game;
    TempDir shots;
    writeFile(shots.file("won.txt"), std::string("# both levels, then a picture\n") + THROUGH_BOTH_LEVELS + "\nSHOT won\n");
    ASSERT_EQ(runTool("--dir " + game.dir.path + " --shots " + shots.path + " --trace " + shots.file("trace.txt") + " " +
                      shots.file("won.txt")),
              0);
    ASSERT_TRUE(std::filesystem::exists(shots.file("won.png")));
    EXPECT_NE(readFile(shots.file("trace.txt")).find("key RIGHT"), std::string::npos);

    runScript(THROUGH_BOTH_LEVELS, game.dir.path);
    ASSERT_TRUE(writePngFile(shots.file("in-process.png"), imageOfSurface(screenState().surface)));
    // Both pictures come from the same keys and the same two levels, so even the bytes of the
    // files must agree.
    EXPECT_EQ(readFile(shots.file("won.png")), readFile(shots.file("in-process.png")))
        << "the tool's picture is the in-process screen";
    EXPECT_FALSE(std::filesystem::exists(game.dir.file("LEVEL3.KSL")));
}

}  // namespace
