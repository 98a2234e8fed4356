// Tests of the file module's promises that only Windows can break: the read-only attribute, letter case, the folder
// lock, links.
#if defined(_WIN32)

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <thread>

#include "kit/files.h"
#include "kit/program_error.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

void makeReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(WindowsFiles, AReadOnlyFileStopsEverySaveWith70AndStaysByteForByte) {
    TempDir dir;
    // The old content is 5,100 bytes, far longer than the three bytes each save offers, so even a
    // head replaced in place would show up in the comparisons below.
    const std::string old = std::string(100, 'h') + std::string(5000, 't');
    writeFile(dir.file("A.KSL"), old);
    writeFile(dir.file("KESTRANO.HIG"), old);
    makeReadOnly(dir.file("A.KSL"));
    makeReadOnly(dir.file("KESTRANO.HIG"));
    EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file("A.KSL"), "new"); }), ERROR_PERMISSION_DENIED);
    // Windows matches names without regard to case, so a.ksl is the same read-only file and the
    // refusal must not depend on the spelling.
    EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file("a.ksl"), "new"); }), ERROR_PERMISSION_DENIED);
    EXPECT_EQ(errorOf([&] { replaceFileHeadAtomically(dir.file("KESTRANO.HIG"), "NEW"); }), ERROR_PERMISSION_DENIED);
    EXPECT_EQ(readFile(dir.file("A.KSL")), old);
    EXPECT_EQ(readFile(dir.file("KESTRANO.HIG")), old);
    EXPECT_EQ(entriesOf(dir.path), (std::set<std::string>{"A.KSL", "KESTRANO.HIG"})) << "no temporary file either";
    EXPECT_EQ(readExistingFile(dir.file("A.KSL")), old) << "reading still works";
    fs::permissions(dir.file("A.KSL"), fs::perms::owner_write, fs::perm_options::add);
    writeFileAtomically(dir.file("A.KSL"), "new");
    EXPECT_EQ(readFile(dir.file("A.KSL")), "new") << "writable again, it is saved as before";
}

TEST(WindowsFiles, ASaveKeepsTheLetterCaseTheFolderHoldsAndANewFileIsUpperCase) {
    TempDir dir;
    writeFile(dir.file("mine.ksl"), "old");
    writeFileAtomically(dir.file("MINE.KSL"), "saved");
    writeFileAtomically(dir.file("new.ksl"), "fresh");
    replaceFileHeadAtomically(dir.file("kestrano.hig"), "scores");
    writeFileAtomically(dir.path + "\\back.ksl", "a Windows path");
    EXPECT_EQ(entriesOf(dir.path), (std::set<std::string>{"mine.ksl", "NEW.KSL", "KESTRANO.HIG", "BACK.KSL"}));
    EXPECT_EQ(readFile(dir.file("BACK.KSL")), "a Windows path");
    EXPECT_EQ(readFile(dir.file("mine.ksl")), "saved");
    EXPECT_EQ(readExistingFile(dir.file("Mine.Ksl")), "saved");
    InFolder in(dir.path);
    // The extension matches in either case and the order ignores case too: by plain byte values
    // mine.ksl would come last, since lower-case letters sort after upper-case ones.
    EXPECT_EQ(listFilesWithExtension(".KSL"), (std::vector<std::string>{"BACK.KSL", "mine.ksl", "NEW.KSL"}));
}

TEST(WindowsFiles, ErrorNumbersOfWhatStandsWhereAFileShouldBe) {
    TempDir dir;
    writeFile(dir.file("F"), "x");
    fs::create_directory(dir.file("FOLDER.KSL"));
    EXPECT_EQ(errorOf([&] { readExistingFile(dir.file("X.KSL")); }), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(errorOf([&] { readExistingFile(dir.file("NOWHERE/X.KSL")); }), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file("NOWHERE/X.KSL"), "x"); }), ERROR_PATH_NOT_FOUND);
    // F is a plain file used as if it were a folder, which must give the same error as the missing
    // folder NOWHERE.
    EXPECT_EQ(errorOf([&] { readExistingFile(dir.file("F/X.KSL")); }), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(errorOf([&] { readExistingFile(dir.file("FOLDER.KSL")); }), ERROR_PATH_ACCESS);
    EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file("folder.ksl"), "x"); }), ERROR_PATH_ACCESS);
    EXPECT_EQ(errorOf([&] { createFileIfMissing(dir.file("FOLDER.KSL")); }), ERROR_PATH_ACCESS);
    EXPECT_TRUE(takenByNoPlainFile(dir.file("FOLDER.KSL")));
    EXPECT_FALSE(takenByNoPlainFile(dir.file("F")));
    // NUL names the null device in whatever folder it is used, so it has to be refused by its kind
    // and not looked for as a missing file.
    EXPECT_EQ(errorOf([] { readExistingFile("NUL"); }), ERROR_PATH_ACCESS) << "a device is no file";
    EXPECT_EQ(entriesOf(dir.path), (std::set<std::string>{"F", "FOLDER.KSL"}));
}

TEST(WindowsFiles, NoLinkIsFollowedWhereLinuxRefusesOne) {
    TempDir dir, outside;
    std::error_code refused;
    // VICTIM does not exist, so a save or create that followed the link would make it in outside,
    // where the last check of this test looks.
    fs::create_symlink(outside.file("VICTIM"), dir.file("X.KSL"), refused);
    if (refused) GTEST_SKIP() << "this user may not make symbolic links here: " << refused.message();
    fs::create_directory_symlink(outside.path, dir.file("FOLDER.KSL"), refused);
    ASSERT_FALSE(refused) << refused.message();
    for (const char* name : {"X.KSL", "FOLDER.KSL"}) {
        EXPECT_EQ(errorOf([&] { readExistingFile(dir.file(name)); }), ERROR_PATH_ACCESS) << name;
        EXPECT_EQ(errorOf([&] { createFileIfMissing(dir.file(name)); }), ERROR_PATH_ACCESS) << name;
        EXPECT_EQ(errorOf([&] { writeFileAtomically(dir.file(name), "new"); }), ERROR_PATH_ACCESS) << name;
    }
    // A scratch write may take the link's place but not go through it; symlink_status looks at the
    // entry itself, where status would follow the link.
    writeScratchFile(dir.file("X.KSL"), "scratch");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("X.KSL")))) << "the link itself was replaced";
    EXPECT_TRUE(entriesOf(outside.path).empty()) << "nothing was made where the links lead";
}

// A thread of this process holds the lock as another copy of the program
// would: the lock is a named mutex, which another thread holds no less than
// another process.
TEST(WindowsFiles, AFolderLockHeldElsewhereIsWaitedForThenRaises70) {
    TempDir dir;
    // held tells the test that the thread owns the lock, and done tells the thread to let go.
    // Without the first wait the test could get the lock before the thread does.
    std::promise<void> held, done;
    std::thread other([&] {
        FolderLock turn(dir.path);
        held.set_value();
        done.get_future().wait();
    });
    held.get_future().wait();
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { FolderLock turn(dir.path, 300); }), ERROR_PERMISSION_DENIED);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300)) << "it waited its turn";
    // A timeout of 0 asks without waiting, and the trailing slash must not lead to a second lock
    // for the same folder.
    EXPECT_EQ(errorOf([&] { FolderLock turn(dir.path + "/", 0); }), ERROR_PERMISSION_DENIED) << "the same folder";
    // done must be set before the join, because the thread waits for it while holding the lock and
    // would otherwise never end.
    done.set_value();
    other.join();
    EXPECT_EQ(errorOf([&] { FolderLock turn(dir.path, 300); }), 0) << "free again once the other copy lets go";
    EXPECT_EQ(errorOf([&] { FolderLock turn(dir.file("missing"), 0); }), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(entriesOf(dir.path).empty()) << "the lock makes no file";
}

TEST(WindowsFiles, TheLockOfACopyThatEndedWithoutLettingGoIsFree) {
    TempDir dir;
    // Windows marks a mutex as abandoned when its owning thread ends and gives it to the next one
    // that waits, so the lock must take that result as success. The join makes sure the thread has
    // ended first.
    std::thread ended([&] { new FolderLock(dir.path); });  // never destroyed, as in a copy killed half way
    ended.join();
    EXPECT_EQ(errorOf([&] { FolderLock turn(dir.path, 0); }), 0);
}

// No Windows process has an id that is not a multiple of 4.
TEST(WindowsFiles, TheNextSaveRemovesTheTemporaryFileOfASaveThatEnded) {
    TempDir dir;
    // 999999 leaves 3 when divided by 4, so no running process can own this file. The longer
    // number is above 4294967295, the largest 32-bit process id, and that file is left alone.
    // Saving LEVEL2 clears LEVEL1's leftover, so the clean-up is not tied to the name being saved.
    writeFile(dir.file(".LEVEL1.KSL.999999.0.tmp"), "stale");
    writeFile(dir.file(".LEVEL1.KSL.99999999999.0.tmp"), "no process id of Windows");
    writeFileAtomically(dir.file("LEVEL2.KSL"), "saved");
    EXPECT_EQ(entriesOf(dir.path), (std::set<std::string>{".LEVEL1.KSL.99999999999.0.tmp", "LEVEL2.KSL"}));
}

TEST(WindowsFiles, SeedingCopiesWhatTheFolderLacksInAnyLetterCaseAndTouchesNothingElse) {
    TempDir pack, home;
    writeFile(pack.file("LEVEL1.KSL"), "one");
    writeFile(pack.file("LEVEL2.KSL"), "two");
    writeFile(pack.file("NOTES.TXT"), "not a level");
    const std::string folder = home.path + "\\KESTRANO";  // as %APPDATA% gives it
    EXPECT_EQ(seedFolder(pack.path, folder), "");
    EXPECT_EQ(entriesOf(folder), (std::set<std::string>{"LEVEL1.KSL", "LEVEL2.KSL"}));
    // The old file is removed first because writing to level1.ksl while LEVEL1.KSL exists would
    // keep the upper-case name. The second seeding must then keep the lower-case file and copy
    // only LEVEL2 again.
    fs::remove(home.file("KESTRANO/LEVEL1.KSL"));
    writeFile(home.file("KESTRANO/level1.ksl"), "mine");
    fs::remove(home.file("KESTRANO/LEVEL2.KSL"));
    EXPECT_EQ(seedFolder(pack.path, folder), "");
    EXPECT_EQ(entriesOf(folder), (std::set<std::string>{"level1.ksl", "LEVEL2.KSL"}));
    EXPECT_EQ(readFile(home.file("KESTRANO/level1.ksl")), "mine");
    EXPECT_EQ(readFile(home.file("KESTRANO/LEVEL2.KSL")), "two");
}

}  // namespace

#endif
