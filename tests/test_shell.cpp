// Tests of the check screen, the error screen and the main menu, run as whole programs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/headless/headless.h"
#include "shell/check_screen.h"
#include "kit/program_error.h"
#include "tests/support/test_support.h"
#include "tests/support/test_system.h"

namespace {

// Row `row` of the text screen as its code page 437 bytes.
std::string textRow(int row) {
    // A cell nothing was written to comes out as a zero byte, not as a blank, and the tests below
    // tell the two apart.
    std::string text;
    for (int column = 1; column <= TEXT_COLUMNS; ++column) {
        text += static_cast<char>(textCellAt(screenState().text, row, column).character);
    }
    return text;
}

// The text at (row, column) onwards, as long as `expected`.
std::string textAt(int row, int column, const std::string& expected) {
    // Columns count from 1 and string positions from 0. Near the right edge substr returns fewer
    // bytes than asked for, so a text that would run past column 80 fails its comparison instead
    // of wrapping to the next row.
    return textRow(row).substr(column - 1, expected.size());
}

int foregroundAt(int row, int column) { return textCellAt(screenState().text, row, column).foreground; }
int backgroundAt(int row, int column) { return textCellAt(screenState().text, row, column).background; }

const std::string WRITEABLE = "DISCSPACE ........: OK - WRITEABLE";
const std::string LOADING = "NOW LOADING ......: OK - LOADING";

// The part that the passing check screen and the error screen share. The title is 23 characters
// long and fills columns 29 to 51. Its shadow is made of half blocks: \xDC at column 52 beside it,
// then 23 times \xDF in row 2 from column 30 to 52, one column to the right.
void expectTitleNoticeAndMemory(const std::string& memoryLine) {
    EXPECT_EQ(textAt(1, 29, " KESTRANO Version 2.00 "), " KESTRANO Version 2.00 ");
    EXPECT_EQ(foregroundAt(1, 29), 14);
    EXPECT_EQ(backgroundAt(1, 29), 4);
    EXPECT_EQ(textAt(1, 52, "\xDC"), "\xDC");
    EXPECT_EQ(textAt(2, 29, " "), " ");
    EXPECT_EQ(textAt(2, 30, std::string(23, '\xDF')), std::string(23, '\xDF'));
    // The blank passed in only sets the length to one cell. The zero byte expected shows that the
    // shadow ends at column 52.
    EXPECT_EQ(textAt(2, 53, " "), std::string(1, '\0'));
    EXPECT_EQ(textAt(3, 80, "\xDC"), "\xDC");
    EXPECT_EQ(textAt(4, 3, std::string(78, '\xDF')), std::string(78, '\xDF'));
    EXPECT_EQ(foregroundAt(3, 2), 15);
    EXPECT_EQ(backgroundAt(3, 79), 1);
    EXPECT_EQ(textAt(6, 2, memoryLine), memoryLine);
}

// With no keys in the script the run ends at the menu's first wait, with status 0. The text screen
// can still be read after the switch to graphics, which is how the check's lines are examined
// here. A scratch file left from before neither fails the check nor survives it.
TEST(CheckScreen, WriteableFolderPassesAndLeadsToTheMenu) {
    TempDir dir;
    writeFile(dir.file("PLATTE.DAT"), "left over");
    HeadlessSetup setup;
    setup.freeKb = 512;
    RunResult run = runScript("", dir.path, setup);
    EXPECT_EQ(run.status, 0);
    expectTitleNoticeAndMemory("FREE MEMORY ......: OK - 512 KBYTE");
    EXPECT_EQ(textAt(7, 2, WRITEABLE), WRITEABLE);
    EXPECT_EQ(textAt(8, 2, LOADING), LOADING);
    EXPECT_EQ(run.bells, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("PLATTE.DAT"))) << "the scratch file is removed";
    const std::vector<std::string> start = {"screen text", "pause 2000", "screen graphics", "exit 0"};
    EXPECT_EQ(run.trace, start);
}

// A killed save's temporary file and a killed chooser's listing go at the next start, not only at the next
// save into the folder; a live process's temporary file stays.
TEST(CheckScreen, TheStartSweepsWhatKilledCopiesLeft) {
    TempDir dir;
    RunningProcess other;
    const std::string stale = ".LEVEL1.KSL." + std::to_string(idOfAProcessGone()) + ".3.tmp";
    const std::string live = ".LEVEL1.KSL." + std::to_string(other.id()) + ".0.tmp";
    for (const std::string& name : {stale, live, std::string("temp.$$$")}) writeFile(dir.file(name), "left");
    RunResult run = runScript("", dir.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file(stale)));
    EXPECT_FALSE(std::filesystem::exists(dir.file("temp.$$$")));
    EXPECT_TRUE(std::filesystem::exists(dir.file(live)));
}

// Shows the error screen of a folder that cannot be written.
void expectNotWriteable(const std::string& dir, const std::string& line) {
    // The single ENTER is used up by the error screen, as the trace below shows.
    RunResult run = runScript("ENTER", dir);
    EXPECT_EQ(run.status, 1);
    expectTitleNoticeAndMemory("FREE MEMORY ......: OK - 640 KBYTE");
    EXPECT_EQ(textAt(7, 2, line), line);
    EXPECT_EQ(textRow(8), std::string(80, '\0')) << "no loading line";
    EXPECT_EQ(run.bells, 1);
    // The failed start-up pass, then the check screen drawn again with the error.
    const std::vector<std::string> trace = {"screen text", "screen text", "bell", "key ENTER", "exit 1"};
    EXPECT_EQ(run.trace, trace);
}

TEST(CheckScreen, ReadOnlyFolderEndsOnTheErrorScreen) {
    ScratchMount disk;
    // The remount is tried only when the mount worked. Either refusal skips the test, since both
    // depend on what the system lets the tests do.
    if (!disk.mountTmpfs("size=64k") || !disk.remountReadOnly()) GTEST_SKIP() << disk.refusal;
    expectNotWriteable(disk.dir.path, "DISCSPACE ........: ERROR 70 - NOT WRITEABLE");
}

// The folder itself can be written, only the scratch file's name is blocked. That gives 75, the
// number listed for EISDIR further down, where the read-only disk gives 70, the one for EROFS.
TEST(CheckScreen, ScratchNameTakenByAFolderEndsOnTheErrorScreen) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("PLATTE.DAT"));
    expectNotWriteable(dir.path, "DISCSPACE ........: ERROR 75 - NOT WRITEABLE");
}

// Calls showErrorScreen directly instead of running the program, so the test must start the
// headless platform and enter the folder itself. The trace has one "screen text" where a whole run
// has two, because no start-up pass came first.
TEST(CheckScreen, KeyTypedAheadEndsTheErrorScreenAtOnce) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("PLATTE.DAT"));
    headlessStart(HeadlessSetup{});
    headlessTypeAhead({"x"});
    {
        InFolder inDir(dir.path);
        EXPECT_EQ(showErrorScreen(ERROR_DISK_FULL), 1);
    }
    // One cell more than the text is compared, so a further character after the number would be
    // noticed.
    EXPECT_EQ(textAt(7, 2, "UNKNOWN ERROR ....: ERROR 61 "), "UNKNOWN ERROR ....: ERROR 61" + std::string(1, '\0'));
    const std::vector<std::string> trace = {"screen text", "bell", "key \"x\""};
    EXPECT_EQ(headlessTrace(), trace);
}

// LEVEL1.KSL is a folder, so starting the game fails. The first ENTER picks Start Game and the
// second ends the error screen. DOWN and ENTER remain, and these are the two steps counted at the
// end: had the program gone back to the menu, it would have read them.
TEST(CheckScreen, FailureInAGameEndsOnTheTextScreenNeverInTheMenu) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("LEVEL1.KSL"));
    HeadlessSetup setup;
    setup.freeKb = 2048;
    RunResult run = runScript("ENTER ENTER DOWN ENTER", dir.path, setup);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(screenState().inGraphics);
    expectTitleNoticeAndMemory("FREE MEMORY ......: OK - 2048 KBYTE");
    EXPECT_EQ(textAt(7, 2, "DISCSPACE ........: ERROR 75 - NOT WRITEABLE"), "DISCSPACE ........: ERROR 75 - NOT WRITEABLE");
    const std::vector<std::string> tail = {"screen text", "bell", "key ENTER", "exit 1"};
    // Must stop the test when it fails, because end() - 4 on a shorter trace would point before
    // its beginning.
    ASSERT_GE(run.trace.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(run.trace.end() - 4, run.trace.end()), tail);
    EXPECT_EQ(headlessStepsLeft(), 2u) << "the keys after the error screen's are never read";
}

// Several causes share one number: EACCES and EROFS both give 70, ENOSPC and EDQUOT both 61. A
// number without a line of its own, such as 7, is shown as an unknown error. EDQUOT is not defined
// on every platform, hence the condition around it.
TEST(CheckScreen, ErrorLinesAndErrnoNumbers) {
    EXPECT_EQ(errorLine(71), "DISCSPACE ........: ERROR 71 - NOT WRITEABLE");
    EXPECT_EQ(errorLine(53), "LOADING FILES ....: ERROR 53 - MISSING FILE");
    EXPECT_EQ(errorLine(7), "UNKNOWN ERROR ....: ERROR 7");
    struct Case { int err, number; };
    const Case cases[] = {{ENOENT, 53}, {ENOSPC, 61},  {ENAMETOOLONG, 64}, {EACCES, 70}, {EROFS, 70},
                          {EIO, 71},    {ENOTDIR, 76}, {ENOMEM, 7},        {EISDIR, 75}};
    for (const Case& c : cases) EXPECT_EQ(errorNumberFromErrno(c.err), c.number) << "errno " << c.err;
#if defined(EDQUOT)
    EXPECT_EQ(errorNumberFromErrno(EDQUOT), 61) << "a quota used up is a full disk";
#endif
}

// ---- Main menu ---------------------------------------------------------------

// The marker colour (its inside) of menu item k on the final screen.
int markerFace(int item) { return pixelAt(240, 186 + 48 * item); }

// Each case is a new run that starts at item 0 of five, so UP gives 4 and five times DOWN leads
// back to 0. All five markers are read each time, which also catches an old marker that stayed red
// after the move.
TEST(MainMenu, StartsOnStartGameAndWrapsAround) {
    TempDir dir;
    struct Case { const char* keys; int marked; };
    const Case cases[] = {{"", 0}, {"DOWN", 1}, {"UP", 4}, {"UP UP", 3}, {"DOWN DOWN DOWN DOWN DOWN", 0}};
    for (const Case& c : cases) {
        runScript(c.keys, dir.path);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(markerFace(k), k == c.marked ? 4 : 7) << c.keys << ", item " << k;
        }
        // The two points lie 10 pixels up and left of the marker's inside point and 10 pixels down
        // and right of it: the light edge and the dark one.
        EXPECT_EQ(pixelAt(230, 176 + 48 * c.marked), 12) << "red marker has a light red edge";
        EXPECT_EQ(pixelAt(250, 196 + 48 * c.marked), 8);
    }
}

// H and P are also the second bytes of the two-byte codes for UP and DOWN. A menu that looked at
// that byte alone would move its marker on these letters.
TEST(MainMenu, OtherKeysChangeNothingOnTheScreen) {
    TempDir dir;
    runScript("", dir.path);
    // Must be a copy: the next run draws on the same screen state, and a reference would compare
    // that picture with itself.
    IndexedSurface before = screenState().surface;
    runScript("\"HP\" ESC LEFT RIGHT F1 TAB CHR(0)", dir.path);
    EXPECT_TRUE(before.pixels == screenState().surface.pixels);
}

// UP from the first item wraps to the last one, Exit Game. The entry before the last in the trace
// is the switch to the text screen, the last one being the exit line.
TEST(MainMenu, ExitGameLeavesTheTextScreenCleared) {
    TempDir dir;
    RunResult run = runScript("UP ENTER", dir.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(screenState().inGraphics);
    for (int row = 1; row <= TEXT_ROWS; ++row) EXPECT_EQ(textRow(row), std::string(80, '\0'));
    ASSERT_GE(run.trace.size(), 2u);
    EXPECT_EQ(run.trace[run.trace.size() - 2], "screen text");
}

// DOWN leads to item 1 and UP UP to item 3. After the mode ends, the menu is drawn again with that
// item marked instead of item 0.
TEST(MainMenu, ModesComeBackWithTheirItemMarked) {
    TempDir dir;
    RunResult editor = runScript("DOWN ENTER ESC", dir.path);
    EXPECT_EQ(markerFace(1), 4);
    RunResult scores = runScript("UP UP ENTER \"x\"", dir.path);
    EXPECT_EQ(markerFace(3), 4);
    EXPECT_EQ(editor.status, 0);
    EXPECT_EQ(scores.status, 0);
    EXPECT_EQ(pixelAt(13, 13), 11) << "the banner is still there";
}

}  // namespace
