// Fault runs: whole runs of the program while the disk fills, the medium turns read-only, files vanish or are no files.
//
// A full disk and a read-only medium are tiny and read-only tmpfs mounts, which
// fail for root too; the tests are skipped where mounting is not permitted. The
// fault is made at the key wait that takes a given key of the run's script, so
// it strikes in the middle of a mode, as a user would meet it. (A folder that
// cannot be written at start-up: tests/test_shell.cpp; a disk full during the
// score update: tests/test_high_scores.cpp.)
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

#include "platform/headless/headless.h"
#include "platform/screen/screen_state.h"
#include "scores/high_score_file.h"
#include "shell/program.h"
#include "tests/support/game_test_support.h"
#include "tests/support/program_runs.h"
#include "tests/support/score_test_support.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

// The fault to make, and before which key of the script (counted from 1).
struct Fault {
    void (*make)() = nullptr;
    int beforeKey = 0;
};

Fault fault;
int keyWaits = 0;
std::string faultFolder;

void makeFaultOnTime() {
    if (++keyWaits == fault.beforeKey && fault.make) fault.make();
}

struct FaultRun {
    int status = -1;
    std::string errorLine;  // row 7 of the text screen after a failure
    std::string said;       // what the program wrote on standard error
};

std::string textRow(int row) {
    std::string text;
    for (int column = 1; column <= TEXT_COLUMNS; ++column) {
        char c = static_cast<char>(textCellAt(screenState().text, row, column).character);
        text += c ? c : ' ';
    }
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Runs the program in `dir` on `script`, making the fault on time. Fails the
// test (by alarm) rather than hang when something blocks.
FaultRun runWithFault(const std::string& dir, const std::string& script, Fault made = {}) {
    fault = made;
    keyWaits = 0;
    faultFolder = dir;
    HeadlessSetup setup;
    setup.script = scriptReaderOf(script);
    EXPECT_GE(checkScript(setup.script), 0) << setup.script.error;
    setup.beforeEachWait = makeFaultOnTime;
    headlessStart(std::move(setup));
    FaultRun run;
    {
        InFolder inside(dir);
        StderrCapture stderrCapture;
        armAlarm(60);
        Program program;
        run.status = runProgram(program);
        armAlarm(0);
        run.said = stderrCapture.taken();
    }
    if (run.status != 0) run.errorLine = textRow(7);
    return run;
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::string>;

const std::string LINE_53 = "LOADING FILES ....: ERROR 53 - MISSING FILE";
const std::string LINE_70 = "DISCSPACE ........: ERROR 70 - NOT WRITEABLE";
const std::string LINE_75 = "DISCSPACE ........: ERROR 75 - NOT WRITEABLE";
const std::string LINE_61 = "UNKNOWN ERROR ....: ERROR 61";

// Keys: the editor from the menu, the chooser's first file, then F1 and the save under the offered name.
const std::string EDIT_AND_SAVE = "DOWN ENTER ENTER F1 ENTER";
constexpr int F1_KEY = 4;
// A game of one level won with 110, the end box's key, the name, ENTER for the table.
const std::string WIN_AND_NAME = "ENTER RIGHT RIGHT RIGHT \"x\" \"Ann\" ENTER";
constexpr int NAME_KEY = 6;

const std::string LEVEL = levelOf({"21A8"});

// A tmpfs mounted on a scratch folder for the test, unmounted at its end.
class FaultMount : public ::testing::Test {
protected:
#if defined(_WIN32)
  void SetUp() override {
      GTEST_SKIP() << "Windows mounts no tmpfs";
  }
#else
  void SetUp() override {
      if (::mount("tmpfs", dir.path.c_str(), "tmpfs", 0, "size=64k") != 0) {
          GTEST_SKIP() << "cannot mount a file system here (errno " << errno << ")";
      }
      mounted = true;
  }
  void TearDown() override {
      if (mounted) ::umount2(dir.path.c_str(), MNT_DETACH);
  }
#endif
  TempDir dir;
  bool mounted = false;
};

void remountReadOnly() {
#if !defined(_WIN32)
    ASSERT_EQ(::mount("tmpfs", faultFolder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
#endif
}

// Fills the file system to its last byte.
void fillTheDisk() {
    std::ofstream filler(faultFolder + "/FILLER", std::ios::binary);
    std::string block(1024, 'x');
    while (filler.write(block.data(), block.size())) {
    }
    filler.close();
    std::ofstream crumbs(faultFolder + "/CRUMBS", std::ios::binary);
    while (crumbs.put('x')) {
    }
}

TEST_F(FaultMount, AMediumMadeReadOnlyDuringTheScoreUpdateEndsWith70AndKeepsTheTable) {
    writeFile(dir.file("LEVEL1.KSL"), LEVEL);
    std::string table(HIGHSCORE_TABLE_BYTES, '\0');
    table.replace(0, 24, " 500      Old Timer     ");
    table.replace(HIGHSCORE_RECORD_LENGTH, 24, " 300      Second        ");
    writeFile(dir.file("KESTRANO.HIG"), table);
    FaultRun run = runWithFault(dir.path, WIN_AND_NAME, {remountReadOnly, NAME_KEY});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errorLine, LINE_70);
    EXPECT_EQ(run.said, "kestrano: KESTRANO.HIG: on a read-only medium (the screen: " + LINE_70 + ")\n");
    EXPECT_EQ(readFile(dir.file("KESTRANO.HIG")), table);
    EXPECT_EQ(namesIn(dir.path), (Names{"KESTRANO.HIG", "LEVEL1.KSL"}));
}

TEST_F(FaultMount, ADiskFullDuringALevelSaveEndsWith61AndKeepsTheLevel) {
    writeFile(dir.file("LEVEL1.KSL"), LEVEL);
    FaultRun run = runWithFault(dir.path, EDIT_AND_SAVE, {fillTheDisk, F1_KEY});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errorLine, LINE_61);
    EXPECT_EQ(run.said, "kestrano: LEVEL1.KSL: the disk is full (the screen: " + LINE_61 + ")\n");
    EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), LEVEL);
    EXPECT_EQ(namesIn(dir.path), (Names{"CRUMBS", "FILLER", "LEVEL1.KSL"}));
}

TEST_F(FaultMount, AMediumMadeReadOnlyDuringALevelSaveEndsWith70AndKeepsTheLevel) {
    writeFile(dir.file("LEVEL1.KSL"), LEVEL);
    FaultRun run = runWithFault(dir.path, EDIT_AND_SAVE, {remountReadOnly, F1_KEY});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errorLine, LINE_70);
    EXPECT_EQ(run.said, "kestrano: LEVEL1.KSL: on a read-only medium (the screen: " + LINE_70 + ")\n");
    EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), LEVEL);
    EXPECT_EQ(namesIn(dir.path), (Names{"LEVEL1.KSL"}));
}

void removeFirstLevel() { fs::remove(faultFolder + "/LEVEL1.KSL"); }

TEST(FaultRuns, AFileRemovedBetweenTheListingAndTheLoadEndsWith53) {
    TempDir dir;
    writeFile(dir.file("LEVEL1.KSL"), LEVEL);
    writeFile(dir.file("LEVEL2.KSL"), LEVEL);
    FaultRun run = runWithFault(dir.path, "DOWN ENTER ENTER", {removeFirstLevel, 3});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errorLine, LINE_53);
    EXPECT_EQ(run.said, "kestrano: LEVEL1.KSL: no such file (the screen: " + LINE_53 + ")\n");
    EXPECT_EQ(namesIn(dir.path), (Names{"LEVEL2.KSL"})) << "the chooser's listing is gone too";
}

// What stands in a file's place, and what the run does then.
enum class Stand { FIFO, DANGLING_LINK };

struct StandCase {
    const char* name;   // the entry in the game folder
    const char* keys;   // the run
    const char* line;   // the error line, or "" when the program goes on to the end of the keys
};

// PLATTE.DAT and temp.$$$ are scratch names, replaced as names; the level and
// the table are read and must be regular files; a save name that is no plain
// file is asked again, with the name typed still in the field (B is saved then).
const StandCase STAND_CASES[] = {
    {"PLATTE.DAT", "DOWN DOWN DOWN DOWN ENTER", ""},
    {"LEVEL1.KSL", "ENTER", "DISCSPACE ........: ERROR 75 - NOT WRITEABLE"},
    {"KESTRANO.HIG", "ENTER RIGHT RIGHT RIGHT \"x\" \"Ann\" ENTER", "DISCSPACE ........: ERROR 75 - NOT WRITEABLE"},
    {"temp.$$$", "DOWN ENTER ENTER ESC DOWN DOWN DOWN ENTER", ""},
    {"A.KSL", "DOWN ENTER ENTER F1 BKSP BKSP BKSP BKSP BKSP BKSP \"A\" ENTER BKSP \"B\" ENTER ESC", ""},
};

TEST(FaultRuns, AFifoOrADanglingLinkInEachFilesPlace) {
    std::set<std::string> leftOut;
    for (const StandCase& c : STAND_CASES) {
        for (Stand stand : {Stand::FIFO, Stand::DANGLING_LINK}) {
            TempDir dir, outside;
            const std::string where = std::string(c.name) + (stand == Stand::FIFO ? " as a FIFO" : " as a dangling link");
            if (std::string(c.name) != "LEVEL1.KSL") writeFile(dir.file("LEVEL1.KSL"), LEVEL);
            std::string why;
            bool made = stand == Stand::FIFO ? makeFifo(dir.file(c.name), why)
                                             : makeSymlink(outside.file("target"), dir.file(c.name), why);
            if (!made) {
                leftOut.insert(why);
                continue;
            }
            FaultRun run = runWithFault(dir.path, c.keys);
            EXPECT_EQ(run.status, *c.line ? 1 : 0) << where;
            EXPECT_EQ(run.errorLine, c.line) << where;
            const std::string stands = stand == Stand::FIFO ? " is a FIFO" : " is a symbolic link that leads nowhere";
            const std::string said = std::string("kestrano: ") + c.name + stands + ", not a regular file (the screen: ";
            EXPECT_EQ(run.said, *c.line ? said + c.line + ")\n" : "") << where << ": one line naming the file";
            EXPECT_EQ(namesIn(outside.path), Names{}) << where << ": nothing is made outside the folder";
            for (const char* scratch : {"temp.$$$", "PLATTE.DAT"}) {
                EXPECT_EQ(fs::symlink_status(dir.file(scratch)).type(), fs::file_type::not_found) << where;
            }
            if (std::string(c.name) == "A.KSL") {
                EXPECT_EQ(readFile(dir.file("B.KSL")).size(), 384u) << where;
            }
        }
    }
    std::string reasons;
    for (const std::string& why : leftOut) reasons += (reasons.empty() ? "" : "; ") + why;
    if (!leftOut.empty()) GTEST_SKIP() << "cases left out: " << reasons;
}

}  // namespace

// ---- Many copies of the program in one folder at once ------------------------

// Starts every run of the list at once, each a kestrano-script on its key
// file in its folder, and waits for all; gives their exit statuses.
std::vector<int> runAllAtOnce(const std::vector<std::pair<std::string, std::string>>& runs) {
    std::vector<std::vector<std::string>> commands;
    for (const auto& [folder, keys] : runs) commands.push_back({KESTRANO_SCRIPT_PATH, "--dir", folder, keys});
    return runProgramsAtOnce(commands);
}

std::string keyFile(const TempDir& keys, const std::string& name, const std::string& script) {
    writeFile(keys.file(name), script + "\n");
    return keys.file(name);
}

TEST(SharedFolder, TwoCopiesEachSavingAScoreBothKeepTheirPlace) {
    constexpr int PAIRS = 30;
    TempDir keys;
    std::vector<std::unique_ptr<TempDir>> folders;
    std::vector<std::pair<std::string, std::string>> runs;
    for (int pair = 0; pair < PAIRS; ++pair) {
        folders.push_back(std::make_unique<TempDir>());
        writeFile(folders.back()->file("LEVEL1.KSL"), LEVEL);
        for (const char* who : {"Ann", "Bea"}) {
            std::string script = "ENTER RIGHT RIGHT RIGHT \"x\" \"" + std::string(who) + "\" ENTER ENTER";
            runs.emplace_back(folders.back()->path, keyFile(keys, who, script));
        }
    }
    EXPECT_EQ(runAllAtOnce(runs), std::vector<int>(2 * PAIRS, 0));
    for (int pair = 0; pair < PAIRS; ++pair) {
        std::string table = readFile(folders[pair]->file("KESTRANO.HIG"));
        std::set<std::string> names = {recordOf(table, 1).substr(10, 3), recordOf(table, 2).substr(10, 3)};
        EXPECT_EQ(names, (std::set<std::string>{"Ann", "Bea"})) << "pair " << pair;
        EXPECT_EQ(namesIn(folders[pair]->path), (Names{"KESTRANO.HIG", "LEVEL1.KSL"})) << "pair " << pair;
    }
}

TEST(SharedFolder, AHundredStartUpsAndAHundredEditorEntriesAtOnceAllRun) {
    constexpr int COPIES = 100;
    struct Crowd {
        const char* what;
        const char* keys;  // each run ends at EXIT GAME
    };
    const Crowd crowds[] = {
        {"start-ups", "DOWN DOWN DOWN DOWN ENTER"},
        {"editor entries", "DOWN ENTER ENTER ESC DOWN DOWN DOWN ENTER"},
    };
    for (const Crowd& crowd : crowds) {
        SCOPED_TRACE(crowd.what);
        TempDir dir, keys;
        writeFile(dir.file("LEVEL1.KSL"), LEVEL);
        std::vector<std::pair<std::string, std::string>> runs(COPIES, {dir.path, keyFile(keys, "k", crowd.keys)});
        EXPECT_EQ(runAllAtOnce(runs), std::vector<int>(COPIES, 0));
        EXPECT_EQ(namesIn(dir.path), Names{"LEVEL1.KSL"}) << "no scratch file is left";
    }
}
