// Tests of the file module: failures on real mounts, hostile entries where a file should be, atomic saves, DOS names.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>

#include "kit/files.h"
#include "kit/program_error.h"
#include "platform/files/windows_names.h"
#include "tests/support/test_support.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

// The entry itself is asked about, not what it leads to, so a dangling link counts as present. A
// plain fs::exists would follow the link and report nothing there.
bool entryExists(const std::string& path) {
    return fs::exists(fs::symlink_status(path));
}

// Why the fixture a case made last lacks an entry the system could not make (a FIFO, a link); "" when
// it has all. A case whose fixture is short of one is left out.
std::string fixtureShort;

// Records the reason of a failure and leaves an earlier reason standing on success, so a test
// clears fixtureShort before it builds its fixture. The leading :: in the call is needed: without
// it the lookup would stop at this one-argument function.
void makeFifo(const std::string& path) {
    std::string why;
    if (!::makeFifo(path, why)) fixtureShort = why;
}

// The four-iterator std::equal makes names of different length unequal instead of reading past the
// shorter one. The casts matter because std::toupper is undefined for negative values, which a
// plain char may hold.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

void makeLink(const std::string& target, const std::string& link) {
    std::string why;
    if (!makeSymlink(target, link, why)) fixtureShort = why;
}

// A scratch folder with a tmpfs mounted on it, undone at the end.
class FilesOnAMount : public ::testing::Test {
protected:
    ScratchMount disk;
    // Another name for the folder inside disk, not a second folder. It stands after disk because
    // members are initialised in the order of their declaration.
    const TempDir& dir = disk.dir;
};

TEST_F(FilesOnAMount, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
    // A refused mount skips the test with the system's reason, since the errors expected below
    // need a real file system of 64 KiB.
    if (!disk.mountTmpfs("size=64k")) GTEST_SKIP() << disk.refusal;
    std::string old(384, '7');
    writeFileAtomically(dir.file("LEVEL1.KSL"), old);
    // 256 KiB is four times the size of the mount, so this save fails however little the old file
    // takes.
    std::string tooBig(256 * 1024, '8');
    EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file("LEVEL1.KSL"), tooBig); }), ERROR_DISK_FULL);
    EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), old) << "the old file, byte for byte";
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{"LEVEL1.KSL"}) << "no temporary file is left";
    // The same failure under a free name: here there is no old file to keep, so the folder must
    // list exactly what it did before.
    EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file("NEW.KSL"), tooBig); }), ERROR_DISK_FULL);
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{"LEVEL1.KSL"}) << "no half new file either";
    // A partial copy still held on the mount would take the room this save needs, so its success
    // also shows that the space came back.
    writeFileAtomically(dir.file("LEVEL1.KSL"), std::string(384, '9'));
    EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), std::string(384, '9')) << "a save that fits still works";
}

TEST_F(FilesOnAMount, ANewHeadKeepsTheTailAndAFullDiskCopyingItLeavesTheOldFileWhole) {
    if (!disk.mountTmpfs("size=64k")) GTEST_SKIP() << disk.refusal;
    // 41,060 bytes fit once into the 65,536 of the mount, but two copies would need 82,120. The
    // file can therefore be set up, while copying its tail beside it runs out of room.
    std::string old = std::string(100, 'h') + std::string(40 * 1024, 't');
    writeFile(dir.file("KESTRANO.HIG"), old);
    EXPECT_EQ(errorOf([&] { replaceFileHeadAtomically(dir.file("KESTRANO.HIG"), "NEW"); }), ERROR_DISK_FULL)
        << "no room for a second copy of the tail";
    EXPECT_EQ(readFile(dir.file("KESTRANO.HIG")), old) << "the old file, byte for byte";
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{"KESTRANO.HIG"}) << "no temporary file is left";

    // Writing the short text over the big file also frees the mount for the replacements that
    // follow.
    writeFile(dir.file("KESTRANO.HIG"), "old head, then its tail");
    // The new head covers as many bytes as it has itself: "NEW HEAD" is 8 long, so the old bytes
    // from offset 8 on, ", then its tail", stay behind it.
    replaceFileHeadAtomically(dir.file("KESTRANO.HIG"), "NEW HEAD");
    EXPECT_EQ(readFile(dir.file("KESTRANO.HIG")), "NEW HEAD, then its tail");
    // The head has 37 bytes and the old file 23, so no tail is left to copy and the result is the
    // head alone.
    replaceFileHeadAtomically(dir.file("KESTRANO.HIG"), "a head longer than the whole old file");
    EXPECT_EQ(readFile(dir.file("KESTRANO.HIG")), "a head longer than the whole old file");
    // A missing file counts as one without a tail: it is created with just the head.
    replaceFileHeadAtomically(dir.file("NEW.HIG"), "fresh");
    EXPECT_EQ(readFile(dir.file("NEW.HIG")), "fresh");
}

TEST_F(FilesOnAMount, AReadOnlyMediumRefusesEveryWriteWith70) {
    if (!disk.mountTmpfs("size=64k")) GTEST_SKIP() << disk.refusal;
    // The file has to be written before the remount, because afterwards nothing can be put on the
    // medium.
    writeFile(dir.file("KESTRANO.HIG"), "scores");
    if (!disk.remountReadOnly()) GTEST_SKIP() << disk.refusal;
    EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file("KESTRANO.HIG"), "new"); }), ERROR_PERMISSION_DENIED);
    EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file("A.KSL"), "new"); }), ERROR_PERMISSION_DENIED);
    EXPECT_EQ(errorOf([&] { createFileIfMissing(dir.file("NEW.HIG")); }), ERROR_PERMISSION_DENIED);
    EXPECT_EQ(errorOf([&] { writeScratchFile(dir.file("PLATTE.DAT"), ""); }), ERROR_PERMISSION_DENIED);
    EXPECT_EQ(readExistingFile(dir.file("KESTRANO.HIG")), "scores") << "reading still works";
    // With the file already there nothing needs writing, so the read-only medium raises no error,
    // unlike the missing NEW.HIG above.
    EXPECT_EQ(errorOf([&] { createFileIfMissing(dir.file("KESTRANO.HIG")); }), 0) << "an existing file is enough";
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{"KESTRANO.HIG"});
}

// The mount helper itself: a mount is undone even while the current folder
// lies inside it and a file on it is open, as a failing test may leave them.
bool isMountPoint(const std::string& path) {
    // Each line of this table holds fields parted by spaces, the mount point among them. The space
    // on either side of the path keeps /tmp/a from matching /tmp/ab. fs::canonical resolves links,
    // as the table does, and throws when the path does not exist.
    std::string mounts = readFile("/proc/self/mounts");
    return mounts.find(" " + fs::canonical(path).string() + " ") != std::string::npos;
}

TEST(ScratchMount, IsUndoneWithTheCurrentFolderInsideAndAFileOpen) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows mounts no tmpfs";
#else
    // Taken before the mount, as the folder the process must be back in once the mount is gone.
    fs::path before = fs::current_path();
    std::string path;
    int fd = -1;
    {
        // The inner block exists for its end: the destructor of disk runs there, with the current
        // folder and fd still on the mount, and the checks after it see the result.
        ScratchMount disk;
        if (!disk.mountTmpfs("size=64k")) GTEST_SKIP() << disk.refusal;
        path = disk.dir.path;
        ASSERT_TRUE(isMountPoint(path));
        writeFile(disk.file("OPEN"), "x");
        ASSERT_TRUE(disk.remountReadOnly()) << disk.refusal;
        // From here on the mount is busy in both ways: the process stands in it, and the relative
        // name "OPEN" opens a file on it. An ordinary unmount is refused in that state.
        fs::current_path(path);
        fd = ::open("OPEN", O_RDONLY);
        ASSERT_GE(fd, 0);
    }
    EXPECT_EQ(fs::current_path(), before) << "the current folder is moved out first";
    EXPECT_FALSE(fs::exists(path)) << "unmounted and removed";
    // The table is searched directly, not through isMountPoint, whose fs::canonical would throw
    // now that the folder is removed.
    EXPECT_EQ(readFile("/proc/self/mounts").find(path), std::string::npos) << "no mount is left";
    ::close(fd);
#endif
}

// ---- Whatever stands where a file should be ---------------------------------

struct Entry {
    const char* what;
    std::function<void(const TempDir& dir, const TempDir& outside)> make;  // makes dir/X.KSL (or not)
    const char* name;                                                     // the name asked for, in dir
    int reading, saving, creating;                                        // the error numbers, 0 for none
};

TEST(Files, ErrorNumbersOfWhatStandsWhereAFileShouldBe) {
    // The three numbers differ in the first row alone, where reading finds no file but saving and
    // creating succeed. In the others one number holds for all three operations, whether the fault
    // lies in the folder part of the path or in the entry itself.
    const Entry entries[] = {
        {"nothing", [](const TempDir&, const TempDir&) {}, "X.KSL", ERROR_FILE_NOT_FOUND, 0, 0},
        {"a missing folder on the path", [](const TempDir&, const TempDir&) {}, "NOWHERE/X.KSL", ERROR_PATH_NOT_FOUND,
         ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND},
        {"a file as a folder on the path", [](const TempDir& d, const TempDir&) { writeFile(d.file("F"), "x"); },
         "F/X.KSL", ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_PATH_NOT_FOUND},
        {"a folder", [](const TempDir& d, const TempDir&) { fs::create_directory(d.file("X.KSL")); }, "X.KSL",
         ERROR_PATH_ACCESS, ERROR_PATH_ACCESS, ERROR_PATH_ACCESS},
        {"a FIFO", [](const TempDir& d, const TempDir&) { makeFifo(d.file("X.KSL")); }, "X.KSL", ERROR_PATH_ACCESS,
         ERROR_PATH_ACCESS, ERROR_PATH_ACCESS},
        {"a dangling symbolic link",
         [](const TempDir& d, const TempDir& o) { makeLink(o.file("VICTIM"), d.file("X.KSL")); }, "X.KSL",
         ERROR_PATH_ACCESS, ERROR_PATH_ACCESS, ERROR_PATH_ACCESS},
        {"a symbolic link to a FIFO",
         [](const TempDir& d, const TempDir& o) {
             // If either step fails, fixtureShort is set and the row is left out, even when the
             // other step worked.
             makeFifo(o.file("PIPE"));
             makeLink(o.file("PIPE"), d.file("X.KSL"));
         },
         "X.KSL", ERROR_PATH_ACCESS, ERROR_PATH_ACCESS, ERROR_PATH_ACCESS},
        {"a symbolic link to itself", [](const TempDir& d, const TempDir&) { makeLink("X.KSL", d.file("X.KSL")); },
         "X.KSL", ERROR_PATH_ACCESS, ERROR_PATH_ACCESS, ERROR_PATH_ACCESS},
    };
    // A set, so several rows that fail for one reason report it once.
    std::set<std::string> leftOut;
    for (const Entry& e : entries) {
        // Each row gets two fresh folders, so nothing a former row made can change the outcome.
        TempDir dir, outside;
        fixtureShort.clear();
        e.make(dir, outside);
        if (!fixtureShort.empty()) {
            leftOut.insert(fixtureShort);
            continue;
        }
        // The listings are taken after the fixture is built, so its own entries count as expected
        // and whatever is added later shows up.
        std::set<std::string> before = entriesOf(dir.path), outsideBefore = entriesOf(outside.path);
        std::string name = dir.file(e.name);
        EXPECT_EQ(errorOf([&] { readExistingFile(name); }), e.reading) << e.what << ": reading";
        // A head read differs from a full read in one case: a missing file is no error. A missing
        // folder on the path still is one, as is any entry that is no file.
        EXPECT_EQ(errorOf([&] { readFileHead(name, 384); }), e.reading == ERROR_FILE_NOT_FOUND ? 0 : e.reading)
            << e.what << ": a missing file is no level";
        // This has to come before createFileIfMissing, which in the first row adds a file.
        EXPECT_EQ(entriesOf(dir.path), before) << e.what << ": reading creates nothing";
        EXPECT_EQ(errorOf([&] { createFileIfMissing(name); }), e.creating) << e.what << ": creating";
        // In the first row the call before this one has already created the file, so the save
        // replaces an empty file. In the other rows creating failed, and the listing from before
        // still holds.
        EXPECT_EQ(errorOf([&] { writeFileAtomically(name, "new"); }), e.saving) << e.what << ": saving";
        if (e.saving == 0) {
            EXPECT_EQ(readFile(name), "new") << e.what;
        } else {
            EXPECT_EQ(entriesOf(dir.path), before) << e.what << ": nothing is created or left behind";
        }
        EXPECT_EQ(entriesOf(outside.path), outsideBefore) << e.what << ": nothing is created outside the folder";
    }
    // Called last, so the rows that could be built have all been checked before the missing ones
    // are reported.
    skipForCasesLeftOut(leftOut);
}

// The editor's question before a save: is the name taken by something no level could replace?
// The names Windows keeps no plain file under, by the rule, and what the file module makes of them where
// it runs: on Windows no save is made under them and they count as taken; elsewhere a save makes the file.
TEST(Files, NamesWindowsKeepsNoPlainFileUnderAreRefusedThereAndKeptElsewhere) {
    const std::pair<const char*, bool> cases[] = {
        {"A:B", false},
        {"LEVEL1.KSL:x", false},
        {"CON", false},
        {"con.ksl", false},
        {"Aux.tar.gz", false},
        {"NUL .KSL", false},
        {"prn", false},
        {"COM0", false},
        {"com9.KSR", false},
        {"LPT1", false},
        {"lPt5.x", false},
        {"COM\xC2\xB9", false},
        {"CONIN$", false},
        {"conout$.txt", false},
        {"A.", false},
        {"A ", false},
        {"LEVEL1.KSL.", false},
        {"A<B", false},
        {"A|B", false},
        {"A\x01"
         "B",
         false},
        {"CONS", true},
        {"COM10", true},
        {"LPT", true},
        {"NULL.KSL", true},
        {"A.B", true},
        {"A..KSL", true},
        {" CON", true},
        {"XCON.KSL", true},
        {"LEVEL1.KSL", true},
        {"CO.M1", true},
        {"COMA", true},
        {".KSL", true},
    };
    for (const auto& [name, kept] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(windowsHoldsFileName(name), kept);
        bool refusedHere = ON_WINDOWS && !kept;
        TempDir dir;
        EXPECT_EQ(takenByNoPlainFile(dir.file(name)), refusedHere);
        if (refusedHere) {
            EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file(name), "x"); }), ERROR_BAD_FILE_NAME);
            EXPECT_TRUE(entriesOf(dir.path).empty()) << "no file, no stream, nothing written to a device";
        } else if (!ON_WINDOWS) {
            writeFileAtomically(dir.file(name), "x");
            EXPECT_EQ(readExistingFile(dir.file(name)), "x");
        }
    }
}

// The editor's question before a save: is the name taken by something no level could replace?
TEST(Files, WhatStandsUnderANameIsAskedWithoutOpeningIt) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because none of the lambdas in the table captures
        // anything.
        void (*make)(const TempDir& dir, const TempDir& outside);
        bool taken;
    };
    // The answer is false both for a free name and for one that leads to a regular file, through a
    // link or in another letter case. It is true for a folder, a FIFO and a link that leads
    // nowhere.
    const Case cases[] = {
        {"nothing", [](const TempDir&, const TempDir&) {}, false},
        {"a regular file", [](const TempDir& d, const TempDir&) { writeFile(d.file("X.KSL"), "x"); }, false},
        {"a link to a regular file",
         [](const TempDir& d, const TempDir& o) {
             writeFile(o.file("REAL"), "x");
             makeLink(o.file("REAL"), d.file("X.KSL"));
         },
         false},
        {"the file in another letter case", [](const TempDir& d, const TempDir&) { writeFile(d.file("x.ksl"), "x"); },
         false},
        {"a folder", [](const TempDir& d, const TempDir&) { fs::create_directory(d.file("X.KSL")); }, true},
        {"a FIFO", [](const TempDir& d, const TempDir&) { makeFifo(d.file("X.KSL")); }, true},
        {"a dangling link", [](const TempDir& d, const TempDir& o) { makeLink(o.file("NONE"), d.file("X.KSL")); },
         true},
    };
    std::set<std::string> leftOut;
    for (const Case& c : cases) {
        TempDir dir, outside;
        fixtureShort.clear();
        c.make(dir, outside);
        if (!fixtureShort.empty()) {
            leftOut.insert(fixtureShort);
            continue;
        }
        // Opening a FIFO for reading waits for a writer, and there is none here, so an answer that
        // needed an open could hang on that row.
        EXPECT_EQ(takenByNoPlainFile(dir.file("X.KSL")), c.taken) << c.what;
    }
    TempDir dir;
    // A missing folder on the path is raised as an error, not answered with false as a free name
    // would be.
    EXPECT_EQ(errorOf([&] { takenByNoPlainFile(dir.file("NOWHERE/X.KSL")); }), ERROR_PATH_NOT_FOUND);
    skipForCasesLeftOut(leftOut);
}

TEST(Files, ADeviceIsRefusedAndLeftAlone) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows makes no device in a folder";
#else
    TempDir dir;
    // Making a device node usually takes privileges, so a refusal skips the test and shows errno
    // instead of failing.
    if (::mknod(dir.file("X.KSL").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "cannot make a device here (errno " << errno << ")";
    }
    EXPECT_EQ(errorOf([&] { readExistingFile(dir.file("X.KSL")); }), ERROR_PATH_ACCESS);
    EXPECT_EQ(errorOf([&] { createFileIfMissing(dir.file("X.KSL")); }), ERROR_PATH_ACCESS);
    EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file("X.KSL"), "new"); }), ERROR_PATH_ACCESS);
    // The type is checked as well as the name: a save that renamed a new file over the device
    // would leave the same listing with a regular file in it.
    EXPECT_EQ(fs::symlink_status(dir.file("X.KSL")).type(), fs::file_type::character);
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{"X.KSL"});
    // The listing takes an extension and no folder, so the test has to stand in the folder first.
    InFolder in(dir.path);
    EXPECT_TRUE(listFilesWithExtension(".KSL").empty());
#endif
}

TEST(Files, ReadingFollowsASymbolicLinkToARegularFile) {
    TempDir dir, outside;
    writeFile(outside.file("REAL.KSL"), "level bytes");
    fixtureShort.clear();
    makeLink(outside.file("REAL.KSL"), dir.file("LEVEL1.KSL"));
    if (!fixtureShort.empty()) GTEST_SKIP() << fixtureShort;
    EXPECT_EQ(readWholeFile(dir.file("LEVEL1.KSL")), "level bytes");
    // Five of the eleven bytes are asked for, and the read stops there although the file goes on.
    EXPECT_EQ(readFileHead(dir.file("LEVEL1.KSL"), 5), "level");
    // The link leads to a file, so the name is not missing. Creating or truncating here would
    // empty REAL.KSL, which the next check would show.
    createFileIfMissing(dir.file("LEVEL1.KSL"));
    EXPECT_EQ(readFile(outside.file("REAL.KSL")), "level bytes") << "an existing file is left alone";
}

TEST(Files, SavingThroughASymbolicLinkReplacesTheFileItLeadsTo) {
    TempDir dir, outside;
    writeFile(outside.file("REAL.KSL"), "old");
    fixtureShort.clear();
    makeLink(outside.file("REAL.KSL"), dir.file("LEVEL1.KSL"));
    if (!fixtureShort.empty()) GTEST_SKIP() << fixtureShort;
    // Renaming a new file over the name itself would replace the link and leave REAL.KSL with its
    // old text. The checks below cover both sides: the link, the content behind it, and left-overs
    // in either folder.
    writeFileAtomically(dir.file("LEVEL1.KSL"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.file("LEVEL1.KSL"))) << "the link stays a link";
    EXPECT_EQ(readFile(outside.file("REAL.KSL")), "new");
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{"LEVEL1.KSL"});
    EXPECT_EQ(entriesOf(outside.path), std::set<std::string>{"REAL.KSL"}) << "its temporary file is gone too";
}

TEST(Files, ASaveKeepsTheFileModeAndOwnerAndLeavesOnlyTheFile) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows files have no mode bits or owners to keep (its read-only attribute: WindowsFiles)";
#else
    TempDir dir;
    writeFileAtomically(dir.file("A.KSL"), "first");
    ::chmod(dir.file("A.KSL").c_str(), 0640);
    // The mode 0640 was set by hand between the two saves. A new file under the common umask 022
    // would come out as 0644, so the bits must be carried over from the old file.
    writeFileAtomically(dir.file("A.KSL"), "second");
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("A.KSL").c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode holds too.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(readFile(dir.file("A.KSL")), "second");
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{"A.KSL"});
    // Giving a file away normally needs root. For other users the call fails, and the owner checks
    // are passed over without a skip.
    if (::chown(dir.file("A.KSL").c_str(), 4321, 4321) == 0) {  // root saving someone else's file
        writeFileAtomically(dir.file("A.KSL"), "third");
        ASSERT_EQ(::stat(dir.file("A.KSL").c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 4321u);
    }
#endif
}

// Each lasting write is told to the platform once, with the file it reached; a
// failed one, a file left alone and the scratch files are not.
TEST(Files, ThePlatformIsToldOfEachLastingWriteAndNothingElse) {
    TempDir dir, outside;
    writeFile(outside.file("REAL.KSL"), "old");
    fixtureShort.clear();
    makeLink(outside.file("REAL.KSL"), dir.file("LINKED.KSL"));
    // Kept aside because the link is built once, before the table, while the reason is needed
    // inside the loop.
    const std::string noLink = fixtureShort;
    fs::create_directory(dir.file("FOLDER.KSL"));
    writeFile(dir.file("KESTRANO.HIG"), "scores");
    struct Case {
        const char* what;
        std::function<void()> operation;
        std::vector<std::string> told;
    };
    // The expected path is resolved too, since the temporary folder itself may lie behind a link.
    const std::string real = fs::canonical(outside.file("REAL.KSL")).string();
    // The rows share one folder and build on each other, so their order counts: the second saves
    // over the file the first created, EMPTY.KSL is created and then found, and the scratch file
    // is written and then removed. In the failed save, errorOf takes up the error so that the loop
    // goes on.
    const std::vector<Case> cases = {
        {"a new save", [&] { writeFileAtomically(dir.file("new.ksl"), "x"); }, {dir.file("NEW.KSL")}},
        {"a save over a file", [&] { writeFileAtomically(dir.file("NEW.KSL"), "y"); }, {dir.file("NEW.KSL")}},
        {"a new head", [&] { replaceFileHeadAtomically(dir.file("KESTRANO.HIG"), "S"); }, {dir.file("KESTRANO.HIG")}},
        {"a save through a link", [&] { writeFileAtomically(dir.file("LINKED.KSL"), "z"); }, {real}},
        {"a failed save", [&] { errorOf([&] { writeFileAtomically(dir.file("FOLDER.KSL"), "z"); }); }, {}},
        {"a file created", [&] { createFileIfMissing(dir.file("EMPTY.KSL")); }, {dir.file("EMPTY.KSL")}},
        {"a file already there", [&] { createFileIfMissing(dir.file("EMPTY.KSL")); }, {}},
        {"a scratch file", [&] { writeScratchFile(dir.file("temp.$$$"), "t"); }, {}},
        {"a scratch file removed", [&] { removeScratchFile(dir.file("temp.$$$")); }, {}},
    };
    std::set<std::string> leftOut;
    for (const Case& c : cases) {
        // The row is found by its label, so a change of that text must be made here as well.
        if (!noLink.empty() && std::string(c.what) == "a save through a link") {
            leftOut.insert(noLink);
            continue;
        }
        // Started afresh for each row, so that the list compared below holds the writes of this
        // operation alone.
        headlessStart(HeadlessSetup{});
        c.operation();
        EXPECT_EQ(headlessSavedFiles(), c.told) << c.what;
    }
    skipForCasesLeftOut(leftOut);
}

// ---- The listing and the scratch files ----------------------------------------

TEST(Files, ListingHoldsRegularFilesOfTheExtensionInAnyCase) {
    TempDir dir, outside;
    // The last three names must stay out of the listing: another extension, a name without a dot,
    // and .KSL followed by a further extension.
    for (const char* name : {"b.ksl", "A.KSL", "c.Ksl", "a.KSL", "NOTES.TXT", "KSL", "X.KSL.BAK"}) writeFile(dir.file(name), "");
    fs::create_directory(dir.file("FOLDER.KSL"));
    fixtureShort.clear();
    makeFifo(dir.file("PIPE.KSL"));
    makeLink(outside.file("NONE"), dir.file("DANGLING.KSL"));
    writeFile(outside.file("REAL"), "");
    makeLink(outside.file("REAL"), dir.file("LINKED.KSL"));
    InFolder in(dir.path);
    // Sorted without regard to letter case, with A.KSL before a.KSL on a tie. Plain byte order
    // would put LINKED.KSL ahead of a.KSL. The folder, the FIFO and the dangling link are missing
    // from it on purpose.
    std::vector<std::string> expected = {"A.KSL", "a.KSL", "b.ksl", "c.Ksl", "LINKED.KSL"};
    std::set<std::string> leftOut;
    if (!fixtureShort.empty()) {
        // Takes off LINKED.KSL, which must therefore stay last in the list above.
        expected.pop_back();
        leftOut.insert("the odd entries: " + fixtureShort);
    }
    if (foldersIgnoreLetterCase()) {
        // Takes out a.KSL, the second name: in such a folder, writing it reached the A.KSL made
        // before it.
        expected.erase(expected.begin() + 1);
        leftOut.insert("a.KSL beside A.KSL: a folder here holds a name in one letter case only");
    }
    EXPECT_EQ(listFilesWithExtension(".KSL"), expected);
    // The extension asked for is matched in any letter case too, so both calls give one list.
    EXPECT_EQ(listFilesWithExtension(".ksl"), expected);
    skipForCasesLeftOut(leftOut);
}

TEST(Files, AScratchFileReplacesAStaleEntryOfAnyKindAsAName) {
    struct Stale {
        const char* what;
        std::function<void(const TempDir& dir, const TempDir& outside)> make;
    };
    const Stale stales[] = {
        {"none", [](const TempDir&, const TempDir&) {}},
        {"a file", [](const TempDir& d, const TempDir&) { writeFile(d.file("PLATTE.DAT"), "left over"); }},
        {"a FIFO", [](const TempDir& d, const TempDir&) { makeFifo(d.file("PLATTE.DAT")); }},
        {"a dangling symbolic link",
         [](const TempDir& d, const TempDir& o) { makeLink(o.file("VICTIM"), d.file("PLATTE.DAT")); }},
        {"a symbolic link to a file",
         [](const TempDir& d, const TempDir& o) {
             // The one row with a file outside the folder. A scratch write that followed the link
             // would turn "keep me" into "scratch".
             writeFile(o.file("VICTIM"), "keep me");
             makeLink(o.file("VICTIM"), d.file("PLATTE.DAT"));
         }},
    };
    std::set<std::string> leftOut;
    for (const Stale& s : stales) {
        TempDir dir, outside;
        fixtureShort.clear();
        s.make(dir, outside);
        if (!fixtureShort.empty()) {
            leftOut.insert(fixtureShort);
            continue;
        }
        std::set<std::string> outsideBefore = entriesOf(outside.path);
        writeScratchFile(dir.file("PLATTE.DAT"), "scratch");
        // Asked with symlink_status, so that a link left in place does not pass as the regular
        // file it leads to.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("PLATTE.DAT")))) << s.what;
        EXPECT_EQ(readFile(dir.file("PLATTE.DAT")), "scratch") << s.what;
        removeScratchFile(dir.file("PLATTE.DAT"));
        EXPECT_FALSE(entryExists(dir.file("PLATTE.DAT"))) << s.what;
        EXPECT_EQ(errorOf([&] { removeScratchFile(dir.file("PLATTE.DAT")); }), 0) << s.what << ": gone is no failure";
        // For the dangling link this shows that no VICTIM came into being at its target.
        EXPECT_EQ(entriesOf(outside.path), outsideBefore) << s.what;
        if (outsideBefore.count("VICTIM")) {
            EXPECT_EQ(readFile(outside.file("VICTIM")), "keep me") << s.what;
        }
    }
    skipForCasesLeftOut(leftOut);
}

// ---- DOS names ---------------------------------------------------------------------

TEST(Files, DosNamesMatchWithoutRegardToLetterCase) {
    struct Case {
        // The files put into the folder, the name asked for, and the name on disk that every
        // operation should then use.
        std::vector<const char*> present;
        const char* asked;
        const char* used;
    };
    // The rows show the order of choice. An exact name wins, as for level1.ksl beside LEVEL1.KSL.
    // Otherwise the first match in byte order is used, so Level1.Ksl comes before level1.ksl. With
    // no match the name is put in upper case. LEVEL10.KSL is no match for level1.ksl, since whole
    // names are compared.
    const Case cases[] = {
        {{"LEVEL1.KSL"}, "LEVEL1.KSL", "LEVEL1.KSL"},
        {{"level1.ksl"}, "LEVEL1.KSL", "level1.ksl"},
        {{"kestrano.hig"}, "KESTRANO.HIG", "kestrano.hig"},
        {{"level1.ksl", "Level1.Ksl"}, "LEVEL1.KSL", "Level1.Ksl"},
        {{"level1.ksl", "Level1.Ksl"}, "LeVeL1.kSl", "Level1.Ksl"},
        {{"LEVEL1.KSL", "level1.ksl"}, "level1.ksl", "level1.ksl"},
        {{"LEVEL10.KSL", "LEVEL1.KSL.BAK"}, "level1.ksl", "LEVEL1.KSL"},
        {{}, "level1.ksl", "LEVEL1.KSL"},
        {{}, "Mein Level.ksl", "MEIN LEVEL.KSL"},
    };
    std::set<std::string> leftOut;
    for (const Case& c : cases) {
        // Comparing the first two names is enough while no row lists more than two. Where letter
        // case is ignored, such a pair would be one file.
        if (foldersIgnoreLetterCase() && c.present.size() > 1 && sameIgnoringCase(c.present[0], c.present[1])) {
            leftOut.insert("a folder here holds a name in one letter case only");
            continue;
        }
        TempDir dir;
        // Each file holds its own name, so the content read back tells which file was chosen.
        for (const char* name : c.present) writeFile(dir.file(name), name);
        std::string label = std::string(c.asked) + " among " + std::to_string(c.present.size());
        if (foldersIgnoreLetterCase()) {  // the name asked finds the one file already
            EXPECT_TRUE(sameIgnoringCase(fileNameOnDisk(dir.file(c.asked)), dir.file(c.used))) << label;
        } else {
            EXPECT_EQ(fileNameOnDisk(dir.file(c.asked)), dir.file(c.used)) << label;
        }
        // The names expected after a save. If adding the used name makes the set larger, the file
        // did not exist and the read gives no value: for an empty folder, 1 against 0. If the
        // sizes agree, the read gives the content of the used file, its name.
        std::set<std::string> after(c.present.begin(), c.present.end());
        after.insert(c.used);
        EXPECT_EQ(readWholeFile(dir.file(c.asked)), after.size() == c.present.size() ? std::optional<std::string>(c.used)
                                                                                      : std::nullopt)
            << label;
        writeFileAtomically(dir.file(c.asked), "saved");
        EXPECT_EQ(entriesOf(dir.path), after) << label;
        // The used file has the saved text, and a neighbour differing in letter case or ending
        // still holds its own name.
        for (const std::string& name : after) EXPECT_EQ(readFile(dir.file(name)), name == c.used ? "saved" : name) << label;
    }
    skipForCasesLeftOut(leftOut);
}

TEST(Files, ANewFileIsCreatedUnderTheUpperCaseName) {
    TempDir dir;
    createFileIfMissing(dir.file("kestrano.hig"));
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{"KESTRANO.HIG"});
    createFileIfMissing(dir.file("Kestrano.Hig"));
    EXPECT_EQ(entriesOf(dir.path), std::set<std::string>{"KESTRANO.HIG"}) << "found again in any case";
    // From here the names have no folder part, so the search for a match has to work in the
    // current folder too.
    InFolder in(dir.path);
    writeFileAtomically("level1.ksl", "level");
    EXPECT_EQ(readExistingFile("Level1.KSL"), "level");
    // The parentheses around the set keep the preprocessor from taking the comma inside the braces
    // as one between macro arguments.
    EXPECT_EQ(entriesOf("."), (std::set<std::string>{"KESTRANO.HIG", "LEVEL1.KSL"}));
}

// ---- Whole runs of the program ------------------------------------------------

TEST(Files, ADanglingLinkNamedPlatteDatCreatesNothingWhereItPoints) {
    TempDir dir, outside;
    fixtureShort.clear();
    makeLink(outside.file("VICTIM"), dir.file("PLATTE.DAT"));
    if (!fixtureShort.empty()) GTEST_SKIP() << fixtureShort;
    // An empty script leaves just the start and the exit of the program, which is enough for the
    // disk test that uses PLATTE.DAT.
    RunResult run = runScript("", dir.path);
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> start = {"screen text", "pause 2000", "screen graphics", "exit 0"};
    EXPECT_EQ(run.trace, start) << "the disk test passes";
    EXPECT_FALSE(entryExists(outside.file("VICTIM")));
    EXPECT_TRUE(entriesOf(outside.path).empty());
    // entryExists does not follow links, so this would also notice the dangling link itself, which
    // fs::exists would miss.
    EXPECT_FALSE(entryExists(dir.file("PLATTE.DAT"))) << "the stale link is removed with the scratch file";
}

TEST(Files, AFifoNamedLikeTheFirstLevelEndsOnTheErrorScreen) {
    TempDir dir;
    fixtureShort.clear();
    // Nothing ever opens the other end, so a plain open for reading would wait without end.
    makeFifo(dir.file("LEVEL1.KSL"));
    if (!fixtureShort.empty()) GTEST_SKIP() << fixtureShort;
    armAlarm(20);  // a read that blocks ends the test binary instead of hanging it
    RunResult run = runScript("ENTER", dir.path);
    // Zero calls off the alarm, which would otherwise go off during a later test.
    armAlarm(0);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.textLog.find("DISCSPACE ........: ERROR 75 - NOT WRITEABLE"), std::string::npos) << run.textLog;
    EXPECT_EQ(fs::symlink_status(dir.file("LEVEL1.KSL")).type(), fs::file_type::fifo) << "the FIFO is left as it was";
}

}  // namespace

TEST(Files, TheWholePathOfAFolderFollowsItsLinksAndGoesOnPastWhatIsNotYetMade) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    std::string why, real = std::filesystem::canonical(dir.file("real")).generic_string();
    if (!makeSymlink(dir.file("real"), dir.file("link"), why)) GTEST_SKIP() << why;
    EXPECT_EQ(wholePathOf(dir.file("real/")), real);
    EXPECT_EQ(wholePathOf(dir.file("link")), real);
    EXPECT_EQ(wholePathOf(dir.file("link/not/yet")), real + "/not/yet");
    EXPECT_EQ(wholePathOf(dir.file("real/../link/x")), real + "/x");
    InFolder inside(dir.file("link"));
    EXPECT_EQ(wholePathOf("."), real);
    EXPECT_EQ(wholePathOf("new"), real + "/new");
}
