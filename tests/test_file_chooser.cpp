// Tests of the level file chooser: which names it lists, its window and scrolling, its ways out.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/file_chooser.h"
#include "platform/platform.h"
#include "screen/graphics.h"
#include "tests/support/game_test_support.h"
#include "tests/support/test_system.h"

namespace {

constexpr int BASE_ROW = 25;
constexpr int COLUMN = 27;
constexpr int FILL = 5;  // painted under the window first, so that untouched rows show

struct ChooserRun {
    std::string result;
    bool stillWaiting = false;  // the keys ran out while the chooser waited
};

// Runs the chooser in `dir` with the keys of `script` over a window area
// painted in FILL. When the keys run out while it waits, its rows stay on
// the screen.
ChooserRun runChooser(const std::string& dir, const std::string& script) {
    startGraphicsScript(script);
    drawBevelBox(200, 200, 310, 410, FILL, FILL, FILL);
    InFolder inDir(dir);
    ChooserRun run;
    try {
        run.result = chooseFile(25, BASE_ROW, COLUMN, "KSL");
    } catch (const PlatformQuit&) {
        run.stillWaiting = true;
    }
    return run;
}

std::string rowText(int j) {
    return fontTextAt(BASE_ROW + j, COLUMN, LIST_WIDTH);
}

bool rowHighlighted(int j) {
    return textColoursAre(BASE_ROW + j, COLUMN, LIST_WIDTH, 14, 10, 2);
}

bool rowPlain(int j) {
    return textColoursAre(BASE_ROW + j, COLUMN, LIST_WIDTH, 15, 11, 3);
}

bool rowUntouched(int j) {
    return pixelAt(8 * COLUMN - 8, 8 * (BASE_ROW + j) - 8) == FILL;
}

bool rowErased(int j) {
    for (int y = 8 * (BASE_ROW + j) - 8; y < 8 * (BASE_ROW + j); ++y) {
        for (int x = 8 * COLUMN - 8; x < 8 * COLUMN - 8 + 8 * LIST_WIDTH; ++x) {
            if (pixelAt(x, y) != 0) return false;
        }
    }
    return true;
}

// "N01.KSL", "N02.KSL", ...: names that sort in their number's order.
std::string numberedName(int k) {
    return "N" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".KSL";
}

std::string padded(const std::string& name) {
    return name + std::string(LIST_WIDTH - name.size(), ' ');
}

void writeNumberedFiles(const TempDir& dir, int count) {
    for (int k = 1; k <= count; ++k) writeFile(dir.file(numberedName(k)), "");
}

std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key + " ";
    return keys;
}

struct ScrollCase {
    int files;
    std::string keys;
    int firstShown;      // the number of the name on row 1
    int highlightedRow;  // the row in the chooser's own colours
};

TEST(FileChooser, WindowRowsAndScrollingOneLineAtTheEdges) {
    const ScrollCase cases[] = {
        {1, "DOWN UP LEFT RIGHT \"x\" F2 TAB DEL", 1, 1},
        {3, "", 1, 1},
        {3, "UP", 1, 1},
        {3, "DOWN DOWN", 1, 3},
        {3, "DOWN DOWN DOWN DOWN", 1, 3},
        {3, "DOWN DOWN UP", 1, 2},
        {25, repeated("DOWN", 24), 1, 25},
        {25, repeated("DOWN", 30), 1, 25},
        {26, repeated("DOWN", 24), 1, 25},
        {26, repeated("DOWN", 25), 2, 25},
        {26, repeated("DOWN", 26), 2, 25},
        {26, repeated("DOWN", 25) + repeated("UP", 24), 2, 1},
        {26, repeated("DOWN", 25) + repeated("UP", 25), 1, 1},
        {26, repeated("DOWN", 25) + repeated("UP", 30), 1, 1},
        {60, repeated("DOWN", 59), 36, 25},
        {60, repeated("DOWN", 70) + repeated("UP", 30), 30, 1},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.files) + " files, keys " + c.keys);
        TempDir dir;
        writeNumberedFiles(dir, c.files);
        ChooserRun run = runChooser(dir.path, c.keys);
        ASSERT_TRUE(run.stillWaiting);
        int shown = std::min(c.files, 25);
        for (int j = 1; j <= shown; ++j) {
            EXPECT_EQ(rowText(j), padded(numberedName(c.firstShown + j - 1))) << "row " << j;
            EXPECT_TRUE(j == c.highlightedRow ? rowHighlighted(j) : rowPlain(j)) << "colours of row " << j;
        }
        for (int j = shown + 1; j <= 25; ++j) EXPECT_TRUE(rowUntouched(j)) << "row " << j;
        EXPECT_FALSE(std::filesystem::exists(dir.file(LISTING_FILE))) << "the listing outlives the chooser";
    }
}

TEST(FileChooser, EnterGivesTheNameEscAnEmptyOneAndOnlyTheRowsInUseAreErased) {
    struct WayOut {
        std::string keys;
        std::string result;
    };
    const WayOut cases[] = {{"ENTER", "N01.KSL"}, {"DOWN DOWN ENTER", "N03.KSL"}, {"DOWN ESC", ""}};
    for (const WayOut& c : cases) {
        SCOPED_TRACE(c.keys);
        TempDir dir;
        writeNumberedFiles(dir, 3);
        ChooserRun run = runChooser(dir.path, c.keys);
        EXPECT_FALSE(run.stillWaiting);
        EXPECT_EQ(run.result, c.result);
        for (int j = 1; j <= 3; ++j) EXPECT_TRUE(rowErased(j)) << "row " << j;
        EXPECT_TRUE(rowUntouched(4));
        EXPECT_FALSE(std::filesystem::exists(dir.file(LISTING_FILE)));
    }
}

TEST(FileChooser, NoLevelFileReturnsAtOnceAndErasesTheWholeWindow) {
    TempDir dir;
    writeFile(dir.file("LEVEL1.TXT"), "");
    std::filesystem::create_directory(dir.file("X.KSL"));
    ChooserRun run = runChooser(dir.path, "");
    EXPECT_FALSE(run.stillWaiting) << "it waited for a key";
    EXPECT_EQ(run.result, "");
    for (int j = 1; j <= 25; ++j) EXPECT_TRUE(rowErased(j)) << "row " << j;
    EXPECT_FALSE(std::filesystem::exists(dir.file(LISTING_FILE)));
}

// Regular files ending in .KSL in any case, sorted without regard to case;
// folders, FIFOs and devices are left out, and a long name is cut on screen only.
TEST(FileChooser, ListsRegularLevelFilesInAnyCaseAndCutsLongNames) {
    TempDir dir;
    for (const char* name : {"b.ksl", "LEVEL10.KSL", "A.KSL", "c.Ksl", "LEVEL2.KSL", "LONGERNAME123.KSL", "NOTE.TXT"}) {
        writeFile(dir.file(name), "");
    }
    std::filesystem::create_directory(dir.file("X.KSL"));
    std::string noFifo, noDevice;
    bool fifo = makeFifo(dir.file("PIPE.KSL"), noFifo);
    bool device = makeSymlink("/dev/null", dir.file("DEVICE.KSL"), noDevice);
    ChooserRun run = runChooser(dir.path, "");
    const char* const shown[] = {"A.KSL", "b.ksl", "c.Ksl", "LEVEL10.KSL", "LEVEL2.KSL", "LONGERNAME12"};
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(rowText(j), padded(shown[j - 1])) << "row " << j;
    EXPECT_TRUE(rowUntouched(7));

    run = runChooser(dir.path, "DOWN DOWN DOWN DOWN DOWN ENTER");
    EXPECT_EQ(run.result, "LONGERNAME123.KSL");
    if (!fifo) GTEST_SKIP() << "no FIFO among the files: " << noFifo;
    if (!device) GTEST_SKIP() << "no device among the files: " << noDevice;
}

}  // namespace
