// The check screen: title, notice, free memory, the disk test and the sweep of what killed copies left, or the error.
#include "shell/check_screen.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "editor/file_chooser.h"
#include "kit/files.h"
#include "kit/keys.h"
#include "kit/number_text.h"
#include "kit/program_error.h"
#include "platform/platform.h"
#include "screen/graphics.h"

namespace {

// Draws one text screen that serves both start-up and failure. Both paths begin with
// drawCheckScreen, which switches to text mode and prints title, notice and free memory; row 7
// then holds either the disk test's success or the error's line. The normal path goes on to
// graphics mode, the error path waits for a key and returns the exit status.
const std::string PROGRAM_NAME = "KESTRANO";
const std::string PROGRAM_VERSION = CHECK_SCREEN_VERSION;
const std::string NOTICE = " ARROW KEYS AND ENTER CHOOSE  -  ESC ENDS A GAME  -  THE BEST FORTY ARE KEPT";
const char* const SCRATCH_FILE = "PLATTE.DAT";
constexpr int PAUSE_MILLISECONDS = 2000;  // four quarter-note rests at 120 a minute

constexpr char LOWER_HALF_BLOCK = '\xDC';  // code 220
constexpr char UPPER_HALF_BLOCK = '\xDF';  // code 223

struct ErrorMessage {
    int number;
    const char* line;
};

const ErrorMessage ERROR_MESSAGES[] = {
    {ERROR_DRIVE_NOT_READY, "DISCSPACE ........: ERROR 71 - NOT WRITEABLE"},
    {ERROR_PERMISSION_DENIED, "DISCSPACE ........: ERROR 70 - NOT WRITEABLE"},
    {ERROR_PATH_ACCESS, "DISCSPACE ........: ERROR 75 - NOT WRITEABLE"},
    {ERROR_FILE_NOT_FOUND, "LOADING FILES ....: ERROR 53 - MISSING FILE"},
};

void printAt(int row, int column, int foreground, int background, const std::string& text) {
    platformTextLocate(row, column);
    platformTextColour(foreground, background);
    platformTextPrint(text);
}

int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Centres the title and gives it a shadow one column right and one row down. With a name of 8 and
// a version of 4 characters, the title is 23 wide from column 35 - 4 - 2 = 29 to 51; the half
// block stands at 4 + 46 + 2 = 52, and the row below has 23 blocks in columns 30 to 52. A changed
// caption needs the 35, 46 and 11 changed with it.
void drawTitle() {
    double n = PROGRAM_NAME.size(), v = PROGRAM_VERSION.size();
    int column = roundHalfEven(35 - n / 2 - v / 2);
    printAt(1, column, 14, 4, " " + PROGRAM_NAME + " Version " + PROGRAM_VERSION + " ");
    printAt(1, roundHalfEven(n / 2 + 46 + v / 2), 8, 0, std::string(1, LOWER_HALF_BLOCK));
    printAt(2, column, 8, 0, " " + std::string(PROGRAM_NAME.size() + PROGRAM_VERSION.size() + 11, UPPER_HALF_BLOCK));
}

void drawNotice() {
    printAt(3, 80, 8, 0, std::string(1, LOWER_HALF_BLOCK));
    printAt(4, 3, 8, 0, std::string(78, UPPER_HALF_BLOCK));
    // Cut or padded to exactly 78 characters, so the coloured bar always fills columns 2 to 79 and
    // meets its shadow in column 80.
    std::string notice = NOTICE.substr(0, 78);
    notice.resize(78, ' ');
    printAt(3, 2, 15, 1, notice);
}

void drawFreeMemory() {
    double kilobytes = static_cast<double>(platformFreeMemoryBytes() / 1024);
    printAt(6, 2, 15, 0, "FREE MEMORY ......: OK -" + numberText(kilobytes) + " KBYTE");
}

void drawCheckScreen() {
    enterTextMode();
    platformScreenNamed("Start-up check");
    drawTitle();
    drawNotice();
    drawFreeMemory();
}

// Creates the scratch file afresh and removes it again, then sweeps away what
// killed copies of the program left (the temporary files of their saves, the
// chooser's listing), while no other copy of the program in the folder uses
// them.
void testDiskWritable() {
    FolderLock turn;
    writeScratchFile(SCRATCH_FILE, "");
    removeScratchFile(SCRATCH_FILE);
    sweepLeftovers({LISTING_FILE});
}

}  // namespace

// A number without an entry in the table still gets a line, for example "UNKNOWN ERROR ....: ERROR
// 6" for a coordinate out of range.
std::string errorLine(int errorNumber) {
    for (const ErrorMessage& message : ERROR_MESSAGES) {
        if (message.number == errorNumber) return message.line;
    }
    return "UNKNOWN ERROR ....: ERROR " + std::to_string(errorNumber);
}

// The disk test runs before its success line is printed; if it throws, the rest is skipped and
// runProgram's handler shows the error screen instead.
void runCheckScreen() {
    drawCheckScreen();
    testDiskWritable();
    printAt(7, 2, 15, 0, "DISCSPACE ........: OK - WRITEABLE");
    printAt(8, 2, 15, 0, "NOW LOADING ......: OK - LOADING");
    platformPause(PAUSE_MILLISECONDS);
    enterGraphicsMode();
}

int showErrorScreen(int errorNumber, const std::string& cause) {
    drawCheckScreen();
    std::string line = errorLine(errorNumber);
    printAt(7, 2, 15, 0, line);
    if (cause.empty()) std::fprintf(stderr, "kestrano: %s\n", line.c_str());
    else std::fprintf(stderr, "kestrano: %s (the screen: %s)\n", cause.c_str(), line.c_str());
    platformBell();
    try {
        waitForKey();
    } catch (const PlatformQuit&) {
        // The window was closed, or the keys ran out: the program ends all the same.
    }
    return 1;
}
