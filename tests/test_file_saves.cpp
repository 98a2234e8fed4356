// Tests of saves a user or the system makes hard: a file this user may not write, a kill half way, a long sparse tail, the folder lock.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "kit/files.h"
#include "kit/program_error.h"
#include "scores/high_score_file.h"
#include "tests/support/program_runs.h"
#include "tests/support/score_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

#if !defined(_WIN32)
// Used as the group id too, in setgid and chown.
constexpr uid_t NOBODY = 65534;

// Runs `operation` in a child process that has dropped to the unprivileged
// user nobody, in `folder`; gives the error number it raised (0 for none), or
// -1 when the child could not become nobody.
int errorAsNobody(const std::string& folder, const std::function<void()>& operation) {
    // The child must never return into GoogleTest, or the remaining tests would run twice. Each of
    // its paths ends in _exit, which also leaves the parent's exit handlers and buffered output
    // alone.
    pid_t child = ::fork();
    if (child == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. Status 255 is kept for this failure.
        if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) ::_exit(255);
        // Done after the change of user, so nobody must be allowed to enter the folder; the tests
        // open it with mode 0777. A failure comes back as 254, which matches no number the tests
        // expect.
        if (::chdir(folder.c_str()) != 0) ::_exit(254);
        ::_exit(errorOf(operation));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    // An exit status carries 8 bits, so error numbers such as 70 pass through unchanged, while 255
    // is turned into the -1 that makes callers skip.
    return code == 255 ? -1 : code;
}

// ---- A file this user may not write ----------------------------------------

struct Unwritable {
    const char* what;
    uid_t owner;
    mode_t mode;
};

// In the first row nobody owns the file but has no write bit; in the second nobody is neither
// owner nor group and may only read. The folder is open to everyone, so the system would let
// either file be replaced by a rename: the refusal has to come from the file's own permissions.
const Unwritable UNWRITABLE[] = {
    {"the user's own read-only file", NOBODY, 0444},
    {"another user's file", 0, 0644},
};
#endif

// The save names its file by a relative path, so it must run with the scratch folder as the
// current one, and the name must be the one used inside the save.
struct SaveCase {
    const char* what;
    const char* name;
    std::function<void()> save;
};

// Built at the first call and kept, so the reference stays valid to the end of the program.
const std::vector<SaveCase>& saveCases() {
    static const std::vector<SaveCase> cases = {
        {"a level saved", "LEVEL1.KSL", [] { writeFileAtomically("LEVEL1.KSL", std::string(384, '1')); }},
        {"a high score", "KESTRANO.HIG", [] { insertHighScore(5000, "Ann", "07.03.2001"); }},
    };
    return cases;
}

TEST(UnwritableFile, ASaveRaises70AndLeavesTheFileByteForByte) {
#if defined(_WIN32)
    GTEST_SKIP() << "the other user and the modes are POSIX ones (the read-only attribute: WindowsFiles)";
#else
    for (const SaveCase& save : saveCases()) {
        for (const Unwritable& file : UNWRITABLE) {
            SCOPED_TRACE(std::string(save.what) + ", " + file.what);
            TempDir dir;
            ASSERT_EQ(::chmod(dir.path.c_str(), 0777), 0) << "a folder anyone may write";
            // The level case starts from a score table too; its old content is only compared byte
            // for byte, never read as a level.
            const std::string old = fullTable();
            writeFile(dir.file(save.name), old);
            ASSERT_EQ(::chown(dir.file(save.name).c_str(), file.owner, file.owner), 0);
            ASSERT_EQ(::chmod(dir.file(save.name).c_str(), file.mode), 0);
            // Only the child gives up its rights. The parent keeps its own and can still read the
            // folder and remove it afterwards.
            int number = errorAsNobody(dir.path, save.save);
            if (number < 0) GTEST_SKIP() << "cannot become an unprivileged user here";
            EXPECT_EQ(number, ERROR_PERMISSION_DENIED);
            EXPECT_EQ(readFile(dir.file(save.name)), old);
            EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{save.name}) << "no temporary file either";
        }
    }
#endif
}

// The counterpart of the test above: same user, same folder, but a file this user owns and may
// write. It shows that the error there comes from the file's permissions and not from the change
// of user.
TEST(UnwritableFile, TheUsersOwnWritableFileIsSavedAsBefore) {
#if defined(_WIN32)
    GTEST_SKIP() << "the other user is a POSIX one";
#else
    for (const SaveCase& save : saveCases()) {
        SCOPED_TRACE(save.what);
        TempDir dir;
        ASSERT_EQ(::chmod(dir.path.c_str(), 0777), 0);
        writeFile(dir.file(save.name), fullTable());
        ASSERT_EQ(::chown(dir.file(save.name).c_str(), NOBODY, NOBODY), 0);
        int number = errorAsNobody(dir.path, save.save);
        if (number < 0) GTEST_SKIP() << "cannot become an unprivileged user here";
        EXPECT_EQ(number, 0);
        // Both saves write something other than the full table, so a save that reported success
        // without replacing the file would be caught here.
        EXPECT_NE(readFile(dir.file(save.name)), fullTable());
        EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{save.name});
    }
#endif
}

// ---- A save killed half way ------------------------------------------------

SaveStage stageToStopAt = SaveStage::WRITTEN;

// In the child: the save of `name`, stopped at `stage` to be killed.
void saveUntilStopped(const std::string& name, SaveStage stage) {
    // The observer below captures nothing and reads the stage from this global, so it must be set
    // before the save starts.
    stageToStopAt = stage;
    // Never taken away again, because the process that installs it is meant to die at that stage.
    saveStageObserver = [](SaveStage now) {
        if (now == stageToStopAt) stopToBeKilled();
    };
    writeFileAtomically(name, "the new level");
}

#if defined(_WIN32)
// Must match the suite and test name of the TEST below, which the parent asks the child to run.
const char* const SAVE_CHILD_TEST = "KilledSaveChild.SavesUntilItsStage";

// The child of a killed save on Windows, given "W|NAME" or "N|NAME": the stage and the file.
TEST(KilledSaveChild, SavesUntilItsStage) {
    // An ordinary run of all tests has no argument, so the test skips itself there.
    std::string argument = childTestArgument();
    if (argument.empty()) GTEST_SKIP() << "only the child process of KilledSave's test runs it";
    // For "W|LEVEL1.KSL" the first character chooses WRITTEN and substr(2) drops the letter and
    // the bar, leaving LEVEL1.KSL.
    saveUntilStopped(argument.substr(2), argument[0] == 'W' ? SaveStage::WRITTEN : SaveStage::NAMED);
}
#endif

// Starts a save of `name` in a child and kills it at `stage`: SIGKILL, or on Windows TerminateProcess.
void killSaveAt(const std::string& name, SaveStage stage) {
#if defined(_WIN32)
    bool killed = killChildTestWhereItStops(SAVE_CHILD_TEST, (stage == SaveStage::WRITTEN ? "W|" : "N|") + name);
#else
    bool killed = killChildWhereItStops([&] { saveUntilStopped(name, stage); });
#endif
    // A fatal assertion returns from this helper only; the calling test records the failure and
    // goes on.
    ASSERT_TRUE(killed) << "the save never reached its stage";
}

// At both stages the old file must still be whole under its name. The second save goes to a
// different file, which shows that leftovers are cleared for the whole folder and not just for the
// name being saved.
TEST(KilledSave, LeavesTheOldFileAndTheNextSaveLeavesNoTemporaryFile) {
    for (SaveStage stage : {SaveStage::WRITTEN, SaveStage::NAMED}) {
        SCOPED_TRACE(stage == SaveStage::WRITTEN ? "killed once written" : "killed once named");
        TempDir dir;
        writeFile(dir.file("LEVEL1.KSL"), "the old level");
        killSaveAt(dir.file("LEVEL1.KSL"), stage);
        EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), "the old level");
        writeFileAtomically(dir.file("LEVEL2.KSL"), "another level");
        // The set is compared exactly, so a temporary file left by the killed save would show up
        // as a third name.
        EXPECT_EQ(entriesOf(dir.path), (std::set<std::string>{"LEVEL1.KSL", "LEVEL2.KSL"}));
    }
}

// Writes into `dir` files that no sweep of temporary files may take: those of a process that runs and names
// that only look like one of a process gone (".PID" in `dead`); gives their names.
std::set<std::string> writeTemporaryLookalikes(const TempDir& dir, const RunningProcess& other,
                                               const std::string& dead) {
    const std::set<std::string> names = {
        ".LEVEL1.KSL." + std::to_string(other.id()) + ".0.tmp",   // another process runs
        ".LEVEL1.KSL." + std::to_string(processId()) + ".7.tmp",  // this process
        "LEVEL1.KSL" + dead + ".0.tmp",                           // no leading point
        ".LEVEL1.KSL" + dead + ".x.tmp",                          // no serial number
        "." + dead + ".0.tmp",                                    // no file name
        ".LEVEL1.KSL" + dead + ".0.tmp.bak",
    };
    for (const std::string& name : names) writeFile(dir.file(name), "keep");
    return names;
}

TEST(KilledSave, OnlyTemporaryFilesOfProcessesGoneAreRemoved) {
    TempDir dir;
    RunningProcess other;
    const std::string dead = "." + std::to_string(idOfAProcessGone());
    const std::set<std::string> kept = writeTemporaryLookalikes(dir, other, dead);
    fs::create_directory(dir.file(".FOLDER" + dead + ".0.tmp"));
    writeFile(dir.file(".LEVEL1.KSL" + dead + ".0.tmp"), "stale");
    writeFile(dir.file(".KESTRANO.HIG" + dead + ".12.tmp"), "stale");
    writeFileAtomically(dir.file("LEVEL2.KSL"), "saved");
    std::set<std::string> expected = kept;
    expected.insert({".FOLDER" + dead + ".0.tmp", "LEVEL2.KSL"});
    EXPECT_EQ(entriesOf(dir.path), expected);
}

// The start's sweep: the temporary files of processes gone and the scratch files named, regular files alone,
// whatever else looks like them left as it is.
TEST(KilledSave, TheSweepTakesWhatKilledCopiesLeftAndNothingElse) {
    TempDir dir;
    RunningProcess other;
    const std::string dead = "." + std::to_string(idOfAProcessGone());
    std::set<std::string> expected = writeTemporaryLookalikes(dir, other, dead);
    for (const std::string name : {"LEVEL1.KSL", "temp.$$$.bak"}) {
        writeFile(dir.file(name), "keep");
        expected.insert(name);
    }
    fs::create_directory(dir.file("folder.$$$"));  // a folder under a scratch file's name
    writeFile(dir.file(".LEVEL1.KSL" + dead + ".0.tmp"), "stale");
    writeFile(dir.file(".KESTRANO.HIG" + dead + ".12.tmp"), "stale");
    writeFile(dir.file("temp.$$$"), "LEVEL1.KSL\n");
    expected.insert("folder.$$$");
#if !defined(_WIN32)
    fs::create_symlink("LEVEL1.KSL", dir.file("link.$$$"));  // a link under a scratch file's name
    expected.insert("link.$$$");
#endif
    sweepLeftovers({"temp.$$$", "folder.$$$", "link.$$$", "missing.$$$"}, dir.path);
    EXPECT_EQ(entriesOf(dir.path), expected);
    EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), "keep");
}

// ---- A long sparse tail ------------------------------------------------------

#if !defined(_WIN32)
// The blocks of 512 bytes a file has on the disk.
long long blocksOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_blocks) : -1;
}

// A table of forty places, then a hole to `size` with a few bytes of data in
// it: at `size` / 2 and at its very end.
void writeSparseTable(const std::string& path, off_t size) {
    writeFile(path, fullTable());
    // Opened without O_TRUNC, so the table just written stays in front of the hole.
    int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "middle", 6, size / 2), 6);
    // Ends exactly at the last byte and so fixes the file's length at the given size; the bytes
    // skipped between the writes stay unwritten and read as zeros.
    ASSERT_EQ(::pwrite(fd, "end", 3, size - 3), 3);
    ::close(fd);
}

std::string bytesAt(const std::string& path, off_t offset, std::size_t length) {
    std::string bytes(length, '\0');
    int fd = ::open(path.c_str(), O_RDONLY);
    ssize_t n = fd < 0 ? -1 : ::pread(fd, bytes.data(), length, offset);
    if (fd >= 0) ::close(fd);
    // A failed or short read gives a shorter string, so the caller's comparison fails instead of
    // passing on the zeros the buffer was filled with.
    bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return bytes;
}

void expectSparseTailKept(const std::string& path, off_t size) {
    EXPECT_EQ(fs::file_size(path), static_cast<std::uintmax_t>(size));
    // The new score must stand in the first record: a save that kept the tail but lost the entry
    // would fail here.
    EXPECT_EQ(recordOf(readFileHead(path, 5120).value_or(""), 1).substr(0, 14), " 5000     Ann ");
    // Ten bytes from two before the middle: two zeros, the six letters, two zeros. This catches
    // data moved by even one byte as well as data lost.
    EXPECT_EQ(bytesAt(path, size / 2 - 2, 10), std::string(2, '\0') + "middle" + std::string(2, '\0'));
    EXPECT_EQ(bytesAt(path, size - 5, 5), std::string(2, '\0') + "end");
    // Lies past the 5120 bytes read above and far before the middle, so it is inside the hole.
    EXPECT_EQ(bytesAt(path, 6000, 4), std::string(4, '\0'));
}
#endif

TEST(SparseTail, AGigabyteTailStaysSparse) {
#if defined(_WIN32)
    GTEST_SKIP() << "the file's blocks are counted with the st_blocks of stat";
#else
    TempDir dir;
    const off_t size = off_t{1} << 30;
    writeSparseTable(dir.file("KESTRANO.HIG"), size);
    long long before = blocksOf(dir.file("KESTRANO.HIG"));
    // 1024 blocks are 512 KiB, while a gigabyte written out in full would take 2,097,152. Without
    // holes at the start the test could prove nothing.
    ASSERT_LT(before, 1024) << "this file system keeps no holes";
    InFolder here(dir.path);
    insertHighScore(5000, "Ann", "07.03.2001");
    expectSparseTailKept(dir.file("KESTRANO.HIG"), size);
    // Allows 16 blocks, or 8 KiB, of growth; a tail copied as plain zeros would exceed that by
    // far.
    EXPECT_LE(blocksOf(dir.file("KESTRANO.HIG")), before + 16) << "blocks before: " << before;
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{"KESTRANO.HIG"});
#endif
}

TEST(SparseTail, TenMegabytesOfTailAreSavedOnA64KilobyteMedium) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows mounts no tmpfs";
#else
    ScratchMount disk;
    if (!disk.mountTmpfs("size=64k")) GTEST_SKIP() << disk.refusal;
    // 10,485,760 bytes, 160 times the size of the medium, so the save can succeed only if the hole
    // is never filled with real blocks.
    const off_t size = 10 << 20;
    writeSparseTable(disk.file("KESTRANO.HIG"), size);
    InFolder here(disk.dir.path);
    EXPECT_EQ(errorOf([] { insertHighScore(5000, "Ann", "07.03.2001"); }), 0);
    expectSparseTailKept(disk.file("KESTRANO.HIG"), size);
    EXPECT_EQ(entriesOf(disk.dir.path), std::set<std::string>{"KESTRANO.HIG"});
#endif
}

// ---- The folder lock ---------------------------------------------------------

#if !defined(_WIN32)
// Holds the lock of a folder as another copy of the program would.
struct OtherCopy {
    int fd;
    // Checks use EXPECT because GoogleTest's fatal assertions cannot be used in a constructor.
    explicit OtherCopy(const std::string& folder) : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
    }
    // Closing the only descriptor of this opening also drops the lock; no unlock call is needed.
    ~OtherCopy() { ::close(fd); }
};
#endif

TEST(FolderLock, ALockHeldElsewhereIsWaitedForThenRaises70) {
#if defined(_WIN32)
    GTEST_SKIP() << "the other copy holds its lock with flock (the Windows lock: WindowsFiles)";
#else
    TempDir dir;
    {
        OtherCopy other(dir.path);
        auto start = std::chrono::steady_clock::now();
        // The wait is given in milliseconds, and the check below measures it with a clock that is
        // never set back.
        EXPECT_EQ(errorOf([&] { FolderLock turn(dir.path, 300); }), ERROR_PERMISSION_DENIED);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300)) << "it waited its turn";
    }
    EXPECT_EQ(errorOf([&] { FolderLock turn(dir.path, 300); }), 0) << "free again once the other copy lets go";
    { FolderLock first(dir.path); }
    // A wait of 0 leaves no time for a late release, so this passes only if the block above gave
    // its lock back on leaving.
    EXPECT_EQ(errorOf([&] { FolderLock again(dir.path, 0); }), 0) << "the end of a step lets go";
    // A folder that does not exist has its own error number and is not reported as a lock held
    // elsewhere.
    EXPECT_EQ(errorOf([&] { FolderLock turn(dir.file("missing"), 0); }), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{}) << "the lock makes no file";
#endif
}

TEST(FolderLock, AStartUpWhileAnotherCopyHoldsTheFolderEndsWith70) {
#if defined(_WIN32)
    GTEST_SKIP() << "the other copy holds its lock with flock (the Windows lock: WindowsFiles)";
#else
    TempDir dir;
    OtherCopy other(dir.path);
    // Must be in place before the run, whose one line on standard error is compared in full below.
    StderrCapture stderrCapture;
    RunResult run = runScript("", dir.path);
    // The 70 appears in the texts only; the exit status is plain 1.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.textLog.find("DISCSPACE ........: ERROR 70 - NOT WRITEABLE"), std::string::npos) << run.textLog;
    EXPECT_EQ(stderrCapture.taken(),
              "kestrano: this folder: its turn not had, another copy of the program kept the folder too long "
              "(the screen: DISCSPACE ........: ERROR 70 - NOT WRITEABLE)\n");
    // A start that is refused its turn leaves nothing behind in the folder.
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{});
#endif
}

}  // namespace
