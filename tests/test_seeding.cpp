// Tests of seedFolder: what of a pack is a level to copy, what in the folder is left alone, and each failure's line.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <set>

#include "kit/files.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The folder already holds level1.ksl, so the pack's LEVEL1.KSL counts as present although the
// case differs. LINKED.KSL leads to a real file and is copied under the link's own name. The
// dangling link, the directory and the pipe carry the level extension too, yet they are passed
// over.
TEST(Seeding, CopiesThePacksLevelsTheFolderLacksInAnyCaseAndNothingElse) {
#if defined(_WIN32)
    GTEST_SKIP() << "the pack's links and FIFO cannot be made on Windows (its seeding: WindowsFiles)";
#else
    TempDir pack, home, outside;
    writeFile(pack.file("LEVEL1.KSL"), "pack one");
    writeFile(pack.file("level2.ksl"), "pack two");
    writeFile(pack.file("NOTES.TXT"), "no level");
    writeFile(outside.file("REAL"), "linked level");
    fs::create_symlink(outside.file("REAL"), pack.file("LINKED.KSL"));
    fs::create_symlink(outside.file("NONE"), pack.file("DANGLING.KSL"));
    fs::create_directory(pack.file("FOLDER.KSL"));
    ASSERT_EQ(::mkfifo(pack.file("PIPE.KSL").c_str(), 0666), 0);
    const std::string folder = home.file("kestrano");
    fs::create_directory(folder);
    writeFile(folder + "/level1.ksl", "the player's");
    ::alarm(20);  // a FIFO read that blocks ends the test binary instead of hanging it
    // An empty answer means success: entries that are no levels are skipped without a message.
    EXPECT_EQ(seedFolder(pack.path, folder), "");
    ::alarm(0);
    EXPECT_EQ(entriesOf(folder), (std::set<std::string>{"level1.ksl", "level2.ksl", "LINKED.KSL"}));
    EXPECT_EQ(readFile(folder + "/level1.ksl"), "the player's");
    EXPECT_EQ(readFile(folder + "/level2.ksl"), "pack two");
    // symlink_status does not follow a link, so a link copied as a link would fail here, while the
    // contents check below would still accept it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder + "/LINKED.KSL"))) << "a copy, not a link";
    EXPECT_EQ(readFile(folder + "/LINKED.KSL"), "linked level");
    // A level written afresh and moved into place would have the same bytes but normally another
    // inode number, so the number shows a second copy that reading the file could not.
    const auto inode = [&] {
        struct stat info {};
        ::stat((folder + "/level2.ksl").c_str(), &info);
        return info.st_ino;
    };
    const ino_t before = inode();
    EXPECT_EQ(seedFolder(pack.path, folder), "");
    EXPECT_EQ(inode(), before) << "a seeded level is not copied again";
#endif
}

TEST(Seeding, MakesTheFolderOrSaysInOneLineWhyNot) {
    TempDir pack, home;
    writeFile(pack.file("LEVEL1.KSL"), "one");
    writeFile(home.file("FILE"), "x");
    struct Case {
        std::string pack, folder, said;
    };
    const Case cases[] = {
        {pack.path, home.file("NEW"), ""},
        {home.file("NOPACK"), home.file("NEW"), "the level pack " + home.file("NOPACK") + " is missing"},
        {home.file("FILE"), home.file("NEW"), "the level pack " + home.file("FILE") + " is not a folder"},
        {pack.path, home.file("FILE"), home.file("FILE") + " is no folder"},
        {pack.path, home.file("NONE/NEW"),
         "cannot make the folder " + home.file("NONE/NEW") + ": its folder does not exist"},
    };
    for (const Case& c : cases) EXPECT_EQ(seedFolder(c.pack, c.folder), c.said) << c.pack << " into " << c.folder;
    EXPECT_EQ(entriesOf(home.file("NEW")), std::set<std::string>{"LEVEL1.KSL"});
}

// With pages of 4 KB the disk holds a single page. The first 3000 bytes take it whole, so the
// second level finds no room although 1096 bytes seem left. The test relies on LEVEL1 being copied
// before LEVEL2.
TEST(Seeding, AFullDiskIsNamedAndLeavesNoPartOfALevel) {
    ScratchMount disk;
    if (!disk.mountTmpfs("size=4k")) GTEST_SKIP() << disk.refusal;
    TempDir pack;
    writeFile(pack.file("LEVEL1.KSL"), std::string(3000, '1'));
    writeFile(pack.file("LEVEL2.KSL"), std::string(3000, '2'));
    EXPECT_EQ(seedFolder(pack.path, disk.dir.path),
              "cannot copy " + pack.file("LEVEL2.KSL") + " into " + disk.dir.path + ": the disk is full");
    EXPECT_EQ(entriesOf(disk.dir.path), std::set<std::string>{"LEVEL1.KSL"})
        << "no part of the second, no temporary file";
    EXPECT_EQ(readFile(disk.file("LEVEL1.KSL")), std::string(3000, '1'));
}

}  // namespace
