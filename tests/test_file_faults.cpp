// The file module's failures told in words: each odd thing under a name, each cause, one line naming the file.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "kit/files.h"
#include "kit/files_faults.h"
#include "kit/program_error.h"
#include "tests/support/test_support.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

// The error a step raises, in words ("" when it raises none), and its number.
struct Told {
    // Stays 0 when the step raises nothing, which is also the number a row expects when its step
    // is to succeed.
    int number = 0;
    std::string words;
};

// Catches ProgramError only, so another kind of exception passes through to GoogleTest and fails
// the test. Number and words are taken from the same error object, so a row checks both sides of
// one failure.
Told toldOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const ProgramError& error) {
        return {error.errorNumber, describeFileFault(error)};
    }
    return {};
}

struct FaultCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold no
    // spaces or punctuation; GoogleTest refuses such names.
    const char* what;
    std::function<void()> make;  // in the scratch folder, the current one
    std::function<void()> step;
    int number;
    const char* words;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.what;
}

// Why the case's odd thing could not be made here (a FIFO, a link on Windows); "" when it was.
std::string caseShort;

void nothing() {}
// The result of makeFifo is dropped on purpose: the reason it leaves in caseShort is what the test
// looks at.
void fifo(const char* name) {
    makeFifo(name, caseShort);
}
void folder(const char* name) {
    fs::create_directory(name);
}
// Takes the name first, like the other helpers here, while makeSymlink wants the target first.
void link(const char* name, const char* target) {
    makeSymlink(target, name, caseShort);
}
// A case the system cannot hold at all, and why.
void notHere(const char* why) {
    caseShort = why;
}
// The head that is read is thrown away; for these rows only the error counts.
void readLevel() {
    readFileHead("LEVEL1.KSL", 384);
}
void saveLevel() {
    writeFileAtomically("A.KSL", std::string(384, '3'));
}

// Building the table touches no file: the lambdas run later, inside the test, once its scratch
// folder is the current one. Each row names its files by relative paths, and the expected words
// repeat the path just as the step gave it.
const FaultCase FAULT_CASES[] = {
    {"AMissingFileThatMustBeThere", nothing, [] { readExistingFile("KESTRANO.HIG"); }, ERROR_FILE_NOT_FOUND,
     "KESTRANO.HIG: no such file"},
    {"AFolderInALevelsPlace", [] { folder("LEVEL1.KSL"); }, readLevel, ERROR_PATH_ACCESS,
     "LEVEL1.KSL is a folder, not a regular file"},
    {"AFifoInALevelsPlace", [] { fifo("LEVEL1.KSL"); }, readLevel, ERROR_PATH_ACCESS,
     "LEVEL1.KSL is a FIFO, not a regular file"},
    {"ALinkToADevice", [] { link("LEVEL1.KSL", "/dev/null"); }, readLevel, ERROR_PATH_ACCESS,
     "LEVEL1.KSL is a symbolic link to a device, not a regular file"},
    {"ADanglingLink", [] { link("LEVEL1.KSL", "nowhere"); }, readLevel, ERROR_PATH_ACCESS,
     "LEVEL1.KSL is a symbolic link that leads nowhere, not a regular file"},
    {"ALinkToAFolder",
     [] {
         folder("d");
         link("LEVEL1.KSL", "d");
     },
     readLevel, ERROR_PATH_ACCESS, "LEVEL1.KSL is a symbolic link to a folder, not a regular file"},
    {"AMissingFolderOnThePath", nothing, [] { readFileHead("sub/LEVEL1.KSL", 384); }, ERROR_PATH_NOT_FOUND,
     "sub/LEVEL1.KSL: its folder does not exist"},
    {"AFileOnThePath", [] { writeFileExactly("sub", ""); }, [] { readFileHead("sub/LEVEL1.KSL", 384); },
     ERROR_PATH_NOT_FOUND, "sub/LEVEL1.KSL: a part of its path is no folder"},
    {"ASaveOverAFolder", [] { folder("A.KSL"); }, saveLevel, ERROR_PATH_ACCESS,
     "A.KSL is a folder, not a regular file"},
    {"ASaveOverAFifo", [] { fifo("A.KSL"); }, saveLevel, ERROR_PATH_ACCESS, "A.KSL is a FIFO, not a regular file"},
    {"ASaveThroughADanglingLink", [] { link("A.KSL", "nowhere"); }, saveLevel, ERROR_PATH_ACCESS,
     "A.KSL is a symbolic link that leads nowhere, not a regular file"},
    {"AToolsPictureThroughALink",
     [] {
         // The link leads to an existing regular file, so nothing but LinkRule::REFUSED can make
         // this step fail.
         writeFileExactly("t.png", "");
         link("p.png", "t.png");
     },
     [] { writeFileExactly("p.png", "png", LinkRule::REFUSED); }, ERROR_PATH_ACCESS,
     "p.png is a symbolic link to a regular file, not a regular file"},
    {"AToolsOutputOnAFifo", [] { fifo("trace.txt"); }, [] { openOutputExactly("trace.txt"); }, ERROR_PATH_ACCESS,
     "trace.txt is a FIFO, not a regular file"},
#if defined(_WIN32)
    {"AToolsOutputOnADevice", nothing, [] { openOutputExactly("NUL"); }, ERROR_PATH_ACCESS,
     "NUL is a device, not a regular file"},
    {"ANameWithBytesNoTerminalPrints", [] { notHere("a name of bytes that are no UTF-8 is no Windows name"); }, nothing,
     0, ""},
    {"TheFolderHeldByAnotherCopy", [] { notHere("the other copy's lock is flock's (the Windows lock: WindowsFiles)"); },
     nothing, 0, ""},
#else
    {"AToolsOutputOnADevice", nothing, [] { openOutputExactly("/dev/null"); }, ERROR_PATH_ACCESS,
     "/dev/null is a device, not a regular file"},
    {"ANameWithBytesNoTerminalPrints", nothing, [] { readExistingFile("A\x01\xE9.KSL"); }, ERROR_FILE_NOT_FOUND,
     "A\\x01\\xE9.KSL: no such file"},
    {"TheFolderHeldByAnotherCopy", nothing,
     [] {
         // A flock lock belongs to one opening of the folder, not to the process. This separate
         // opening therefore shuts out FolderLock as another program would, without a second
         // process.
         int other = ::open(".", O_RDONLY | O_DIRECTORY);
         ::flock(other, LOCK_EX);
         // The FolderLock below is expected to throw, so the descriptor is closed by a destructor;
         // that also gives the lock back.
         struct Closed {
             int fd;
             ~Closed() { ::close(fd); }
         } closed{other};
         // With a wait of 0 the lock gives up at once and the row costs no time.
         FolderLock turn(".", 0);
     },
     ERROR_PERMISSION_DENIED, "this folder: its turn not had, another copy of the program kept the folder too long"},
#endif
};

class FileFaults : public ::testing::TestWithParam<FaultCase> {};

// A row runs in three steps: make the odd thing, skip if the system could not make it, then run
// the step and compare number and words exactly.
TEST_P(FileFaults, NameTheFileAndTheCause) {
    const FaultCase& row = GetParam();
    TempDir dir;
    InFolder inside(dir.path);
    // The string is shared by all rows, so a reason left by an earlier one would wrongly skip this
    // one.
    caseShort.clear();
    row.make();
    if (!caseShort.empty()) GTEST_SKIP() << caseShort;
    Told told = toldOf(row.step);
    EXPECT_EQ(told.number, row.number);
    EXPECT_EQ(told.words, row.words);
}

// The generator turns the field into the name, as in
// Kinds/FileFaults.NameTheFileAndTheCause/ADanglingLink.
INSTANTIATE_TEST_SUITE_P(Kinds, FileFaults, ::testing::ValuesIn(FAULT_CASES),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.what; });

// The causes a tmpfs gives root too (a read-only medium, a full disk), and the one root never meets.
TEST(FileFaultWords, ReadOnlyMediumFullDiskAndNoPermission) {
    ScratchMount disk;
    if (!disk.mountTmpfs("size=64k")) GTEST_SKIP() << disk.refusal;
    InFolder inside(disk.dir.path);
    // 1 << 20 is 1,048,576 bytes, sixteen times what the 64 KiB medium holds. This must come
    // before the remount, after which no write gets as far as a full disk.
    Told full = toldOf([] { writeFileAtomically("A.KSL", std::string(1 << 20, '3')); });
    EXPECT_EQ(full.number, ERROR_DISK_FULL);
    EXPECT_EQ(full.words, "A.KSL: the disk is full");
    ASSERT_TRUE(disk.remountReadOnly()) << disk.refusal;
    Told readOnly = toldOf([] { writeScratchFile("PLATTE.DAT", ""); });
    EXPECT_EQ(readOnly.number, ERROR_PERMISSION_DENIED);
    EXPECT_EQ(readOnly.words, "PLATTE.DAT: on a read-only medium");
    // Built by hand with EACCES. Its number is the same as that of the read-only medium above, so
    // the words must come from the system's own error code.
    EXPECT_EQ(describeFileFault(ProgramError{ERROR_PERMISSION_DENIED, {"KESTRANO.HIG", EACCES, ""}}),
              "KESTRANO.HIG: no permission");
    EXPECT_EQ(describeFileFault(ProgramError{ERROR_OUT_OF_MEMORY}), "") << "a failure that concerns no file";
}

}  // namespace
