// Tests of the desktop start's rules, the same on Linux and under Wine: the data folder by each system's rules, the
// pictures folder, the command line, the seeding, --play's scratch folder, the recording --watch finds, --where.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "kit/files.h"
#include "programs/desktop_start.h"
#include "replay/level_set.h"
#include "tests/support/test_support.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

DesktopFacts xdgFacts(const std::string& dataHome, const std::string& home) {
    DesktopFacts facts;
    facts.system = DesktopSystem::XDG;
    facts.dataHome = dataHome;
    facts.home = home;
    facts.configHome = "relative";  // so that no user-dirs.dirs of the machine's is read
    return facts;
}

TEST(DesktopStart, DataFolderFollowsEachSystemsRules) {
    TempDir home;
    const std::string h = home.path;
    struct Case {
        DesktopFacts facts;
        std::string data, recordings, refusal;
    };
    DesktopFacts windows;
    windows.system = DesktopSystem::WINDOWS;
    windows.roamingData = "C:\\Users\\Ann\\AppData\\Roaming";
    DesktopFacts windowsWithout = windows;
    windowsWithout.roamingData = "";
    const Case cases[] = {
        {xdgFacts("/data", h), "/data/kestrano", "/data/kestrano-recordings", ""},
        {xdgFacts("/data//", h), "/data/kestrano", "/data/kestrano-recordings", ""},
        {xdgFacts("", h), h + "/.local/share/kestrano", h + "/.local/share/kestrano-recordings", ""},
        {xdgFacts("data", h), h + "/.local/share/kestrano", h + "/.local/share/kestrano-recordings", ""},
        {xdgFacts("/data", ""), "/data/kestrano", "/data/kestrano-recordings", ""},
        {xdgFacts("data", ""), "", "",
         "XDG_DATA_HOME is a relative path (data), which does not count, and HOME is not set"},
        {xdgFacts("", ""), "", "", "neither XDG_DATA_HOME nor HOME is set"},
        {xdgFacts("", h + "/gone"), "", "", "the home folder " + h + "/gone (HOME) does not exist"},
        {windows, "C:\\Users\\Ann\\AppData\\Roaming\\KESTRANO", "C:\\Users\\Ann\\AppData\\Roaming\\KESTRANO-recordings",
         ""},
        {windowsWithout, "", "", "Windows names no application data folder (%APPDATA%) for this player"},
    };
    for (const Case& c : cases) {
        PlayerFolders folders = playerFoldersOf(c.facts);
        SCOPED_TRACE("XDG_DATA_HOME=" + c.facts.dataHome + " HOME=" + c.facts.home + " APPDATA=" + c.facts.roamingData);
        EXPECT_EQ(folders.data, c.data);
        EXPECT_EQ(folders.recordings, c.recordings);
        EXPECT_EQ(folders.refusal, c.refusal);
    }
    EXPECT_FALSE(fs::exists(h + "/.local")) << "the rules make nothing";
}

TEST(DesktopStart, PicturesFolderIsTheNamedOneUnlessItIsHomeElsePictures) {
    struct Case {
        const char* userDirs;
        std::string named;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
        {"# a comment\n  XDG_PICTURES_DIR=\"/srv/photos/\"", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\"\"\n", "/home/ann/My \"best\""},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},
        {"XDG_PICTURES_DIR=\"relative/dir\"\n", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "/home/ann/New"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(picturesFolderNamed(c.userDirs, "/home/ann"), c.named) << c.userDirs;

    TempDir home;
    fs::create_directories(home.file(".config"));
    DesktopFacts facts = xdgFacts("/data", home.path);
    facts.configHome = "";
    EXPECT_EQ(playerFoldersOf(facts).pictures, home.path + "/Pictures/KESTRANO") << "without user-dirs.dirs";
    writeFile(home.file(".config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(playerFoldersOf(facts).pictures, home.path + "/Bilder/KESTRANO") << "~/.config's";
    facts.configHome = "relative";
    EXPECT_EQ(playerFoldersOf(facts).pictures, home.path + "/Bilder/KESTRANO") << "a relative XDG_CONFIG_HOME";
    EXPECT_EQ(playerFoldersOf(xdgFacts("/data", "")).pictures, "") << "no home, no pictures folder";
    DesktopFacts windows;
    windows.system = DesktopSystem::WINDOWS;
    windows.pictures = "C:\\Users\\Ann\\Pictures";
    EXPECT_EQ(playerFoldersOf(windows).pictures, "C:\\Users\\Ann\\Pictures\\KESTRANO");
}

TEST(DesktopStart, WhereNamesTheDataPicturesAndRecordingsFolders) {
    EXPECT_EQ(whereText({"/d/kestrano", "/p/KESTRANO", "/d/kestrano-recordings", ""}),
              "data folder: /d/kestrano\npictures:    /p/KESTRANO\nrecordings:  /d/kestrano-recordings\n");
    EXPECT_EQ(whereText({"/d/kestrano", "", "/d/kestrano-recordings", ""}),
              "data folder: /d/kestrano\npictures:    /d/kestrano\nrecordings:  /d/kestrano-recordings\n")
        << "without a pictures folder the game writes its pictures into the data folder";
}

TEST(DesktopStart, CommandLinesTakenAndRefused) {
    using Kind = DesktopRequest::Kind;
    struct Case {
        std::vector<std::string> arguments;
        Kind kind;
        std::string refusal;  // "" for a command line taken
    };
    const Case cases[] = {
        {{}, Kind::PLAY, ""},
        {{"--play", "A.KSL"}, Kind::PLAY_ONE, ""},
        {{"--watch", "R.KSR", "--pace", "5000"}, Kind::WATCH, ""},
        {{"--replay", "R.KSR"}, Kind::WATCH, ""},
        {{"--recordings", "DIR", "--record", "F"}, Kind::PLAY, ""},
        {{"--where"}, Kind::WHERE, ""},
        {{"--set", "S.KSS"}, Kind::PLAY_SET, ""},
        {{"--set"}, Kind::PLAY, "--set needs a FILE.KSS"},
        {{"--set", "S.KSS", "--recordings", "D"}, Kind::PLAY, "--set takes no other argument"},
        {{"--play", "A", "--set", "S"}, Kind::PLAY, "--play takes no other argument"},
        {{"--bogus"}, Kind::PLAY, "unknown option --bogus"},
        {{"LEVEL1.KSL"}, Kind::PLAY, "unexpected argument LEVEL1.KSL"},
        {{"--play"}, Kind::PLAY, "--play needs a FILE.KSL"},
        {{"--play", "A", "B"}, Kind::PLAY, "--play takes no other argument"},
        {{"--version", "--version"}, Kind::PLAY, "--version is given twice"},
        {{"--where", "--play", "A"}, Kind::PLAY, "--play takes no other argument"},
        {{"--watch", "R", "--play", "A"}, Kind::PLAY, "--play takes no other argument"},
        {{"--watch", "R", "--replay", "S"}, Kind::PLAY, "--replay takes no --watch"},
        {{"--pace", "9"}, Kind::PLAY, "--pace goes with --replay"},
        {{"--play", "A", "--recordings", "D"}, Kind::PLAY, "--play takes no other argument"},
        {{"--watch", "R", "--record", "F"}, Kind::PLAY, "--watch takes no --record"},
        {{"--watch", "R", "--pace", "0"}, Kind::PLAY, "--pace needs a value from 1 to 5000"},
        {{"--watch", "R", "--pace", "x"}, Kind::PLAY, "--pace needs a value from 1 to 5000"},
    };
    for (const Case& c : cases) {
        DesktopRequest request;
        CommandReading reading = readDesktopCommandLine(DesktopSystem::XDG, c.arguments, request);
        std::string shown = ::testing::PrintToString(c.arguments);
        if (c.refusal.empty()) {
            EXPECT_TRUE(reading.run) << shown << ": " << reading.err;
            EXPECT_EQ(request.kind, c.kind) << shown;
        } else {
            EXPECT_EQ(reading.status, EXIT_USAGE) << shown;
            EXPECT_EQ(reading.err.substr(0, reading.err.find('\n')), "kestrano-launch: " + c.refusal) << shown;
        }
    }
    DesktopRequest request;
    readDesktopCommandLine(DesktopSystem::WINDOWS, {"--watch", "R.KSR", "--pace", "40"}, request);
    EXPECT_EQ(request.game.replay, "R.KSR");
    EXPECT_EQ(request.game.paceMs, 40);
    readDesktopCommandLine(DesktopSystem::XDG, {"--set", "MINE.KSS"}, request);
    EXPECT_EQ(request.set, "MINE.KSS");
    CommandReading refused = readDesktopCommandLine(DesktopSystem::WINDOWS, {"--bogus"}, request);
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')), "kestrano: unknown option --bogus")
        << "the same words on Windows, under the program's name there";
    CommandReading help = readDesktopCommandLine(DesktopSystem::XDG, {"--help"}, request);
    EXPECT_EQ(help.status, EXIT_DONE);
    for (const char* row :
         {"--play FILE.KSL", "--set FILE.KSS", "--watch FILE", "--replay FILE", "--pace MS", "--recordings DIR"}) {
        EXPECT_NE(help.out.find(row), std::string::npos) << row << " in " << help.out;  // the game's rows too
    }
}

TEST(DesktopStart, SeedingMakesTheFolderAndNeverTouchesThePlayersFiles) {
    TempDir pack, base;
    writeFile(pack.file("LEVEL1.KSL"), "pack one");
    writeFile(pack.file("LEVEL2.KSL"), "pack two");
    writeFile(pack.file("LEVEL3.KSL"), "pack three");
    const std::string data = base.file("share/deeper/kestrano");
    EXPECT_EQ(prepareDataFolder(data, pack.path), "") << "made with the folders on its way";
    EXPECT_EQ(entriesOf(data), (std::set<std::string>{"LEVEL1.KSL", "LEVEL2.KSL", "LEVEL3.KSL"}));
    writeFile(data + "/LEVEL1.KSL", "edited");
    writeFile(data + "/KESTRANO.HIG", "scores");
    fs::remove(data + "/LEVEL2.KSL");
    fs::remove(data + "/LEVEL3.KSL");
    writeFile(data + "/level3.ksl", "mine, in lower case");
    EXPECT_EQ(prepareDataFolder(data, pack.path), "");
    EXPECT_EQ(readFile(data + "/LEVEL1.KSL"), "edited");
    EXPECT_EQ(readFile(data + "/KESTRANO.HIG"), "scores");
    EXPECT_EQ(readFile(data + "/LEVEL2.KSL"), "pack two") << "a missing level comes again";
    EXPECT_EQ(readFile(data + "/level3.ksl"), "mine, in lower case");
    if (!foldersIgnoreLetterCase()) {
        EXPECT_FALSE(fs::exists(data + "/LEVEL3.KSL")) << "no twin of a level in lower case";
    }

    writeFile(base.file("file"), "x");
    EXPECT_EQ(prepareDataFolder(base.file("file"), pack.path),
              "the data folder " + base.file("file") + " is a regular file, not a folder");
    std::string why;
    if (makeSymlink(base.file("nowhere"), base.file("dangling"), why)) {
        EXPECT_EQ(prepareDataFolder(base.file("dangling"), pack.path),
                  "the data folder " + base.file("dangling") + " is a symbolic link that leads nowhere, not a folder");
        EXPECT_FALSE(fs::exists(base.file("nowhere")));
    }
}

TEST(DesktopStart, PlayTakesTheLevelIntoAScratchFolderThatGoesAfter) {
    TempDir temporary, here;
    DesktopFacts facts = xdgFacts("/data", "");
    facts.temporary = temporary.path;
    std::string level(384, '1');
    writeFile(here.file("MINE.KSL"), level + std::string(5000, 'x'));
    std::string scratch;
    ASSERT_EQ(prepareScratchLevel(here.file("MINE.KSL"), facts, scratch), "");
    EXPECT_EQ(fs::path(scratch).parent_path(), fs::path(temporary.path));
    EXPECT_EQ(entriesOf(scratch), std::set<std::string>{"LEVEL1.KSL"});
    EXPECT_EQ(readFile(scratch + "/LEVEL1.KSL"), level) << "only the bytes of a level";
    std::string second;
    ASSERT_EQ(prepareScratchLevel(here.file("MINE.KSL"), facts, second), "");
    EXPECT_NE(second, scratch) << "each start a folder of its own";
    writeFile(scratch + "/KESTRANO.HIG", "the game's");
    removeScratchFolder(scratch);
    removeScratchFolder(second);
    EXPECT_TRUE(entriesOf(temporary.path).empty());
}

TEST(DesktopStart, PlayRefusesWhatIsNoLevelAndLeavesNoScratchFolder) {
    TempDir temporary, here;
    DesktopFacts facts = xdgFacts("/data", "");
    facts.temporary = temporary.path;
    writeFile(here.file("SHORT.KSL"), std::string(383, '1'));
    fs::create_directory(here.file("FOLDER.KSL"));
    std::set<std::string> leftOut;
    std::string why;
    struct Case {
        std::string name, refusal;
    };
    std::vector<Case> cases = {
        {here.file("NONE.KSL"), here.file("NONE.KSL") + ": no such file"},
        {here.file("SHORT.KSL"), here.file("SHORT.KSL") + ": no level (383 bytes, a level file holds 384)"},
        {here.file("FOLDER.KSL"), here.file("FOLDER.KSL") + " is a folder, not a regular file"},
    };
    if (makeFifo(here.file("PIPE.KSL"), why)) {
        cases.push_back({here.file("PIPE.KSL"), here.file("PIPE.KSL") + " is a FIFO, not a regular file"});
    } else {
        leftOut.insert("a FIFO: " + why);
    }
    if (makeSymlink(here.file("GONE.KSL"), here.file("LINK.KSL"), why)) {
        cases.push_back({here.file("LINK.KSL"), here.file("LINK.KSL") + " is a symbolic link that leads nowhere, not a "
                                                                        "regular file"});
    } else {
        leftOut.insert("a symbolic link: " + why);
    }
    for (const Case& c : cases) {
        std::string scratch;
        EXPECT_EQ(prepareScratchLevel(c.name, facts, scratch), c.refusal);
        EXPECT_EQ(scratch, "");
    }
    EXPECT_TRUE(entriesOf(temporary.path).empty());
    skipForCasesLeftOut(leftOut);
}

// A set file's bytes: levels of 384 bytes, each of one character.
std::string setFileOf(const std::string& title, const std::string& author, const std::string& cells) {
    LevelSet set{title, author, {}};
    for (char cell : cells) set.levels.push_back({"", std::string(384, cell)});
    return encodeLevelSet(set);
}

// The player's folders with the data folder and the recordings' in `base`.
PlayerFolders dataFolderIn(const TempDir& base) {
    PlayerFolders folders;
    folders.data = base.file("kestrano");
    folders.recordings = base.file("kestrano-recordings");
    return folders;
}

TEST(DesktopStart, SetPlaysInAFolderOfItsOwnSeededWithItsLevelsBesideTheDataFolder) {
    TempDir temporary, base, here;
    DesktopFacts facts = xdgFacts("/data", "");
    facts.temporary = temporary.path;
    writeFile(here.file("TWO.KSS"), setFileOf("Two", "Tester", "12"));
    PlayerFolders folders = dataFolderIn(base);
    ASSERT_EQ(prepareSetFolder(here.file("TWO.KSS"), facts, folders), "");
    EXPECT_EQ(folders.data, base.file("kestrano-sets/TWO-BY-TESTER"));
    EXPECT_EQ(folders.recordings, base.file("kestrano-sets-recordings/TWO-BY-TESTER"));
    EXPECT_EQ(entriesOf(folders.data), (std::set<std::string>{"LEVEL1.KSL", "LEVEL2.KSL"}));
    EXPECT_EQ(readFile(folders.data + "/LEVEL2.KSL"), std::string(384, '2'));
    EXPECT_TRUE(fs::is_directory(folders.recordings));
    EXPECT_FALSE(fs::exists(base.file("kestrano"))) << "the player's data folder is not touched";
    EXPECT_TRUE(entriesOf(temporary.path).empty()) << "no scratch folder left";
    writeFile(folders.data + "/LEVEL1.KSL", "edited");
    writeFile(folders.data + "/KESTRANO.HIG", "the set's scores");
    PlayerFolders again = dataFolderIn(base);
    ASSERT_EQ(prepareSetFolder(here.file("TWO.KSS"), facts, again), "");
    EXPECT_EQ(again.data, folders.data) << "the same set, the same folder";
    EXPECT_EQ(readFile(folders.data + "/LEVEL1.KSL"), "edited") << "nothing in it is replaced";
    EXPECT_EQ(readFile(folders.data + "/KESTRANO.HIG"), "the set's scores");
}

TEST(DesktopStart, SetRefusesWhatIsNoSetAndAFolderThatCannotBeMade) {
    TempDir temporary, base, here;
    DesktopFacts facts = xdgFacts("/data", "");
    facts.temporary = temporary.path;
    writeFile(here.file("LEVEL.KSS"), std::string(384, '1'));
    writeFile(here.file("CUT.KSS"), setFileOf("Cut", "", "1").substr(0, 100));
    writeFile(here.file("FILE.KSS"), setFileOf("File", "", "1"));
    fs::create_directory(base.file("kestrano-sets"));
    writeFile(base.file("kestrano-sets/FILE"), "a file where the set's folder goes");
    struct Case {
        std::string name, refusal;
    };
    const Case cases[] = {
        {here.file("NONE.KSS"), here.file("NONE.KSS") + ": no such file"},
        {here.file("LEVEL.KSS"), here.file("LEVEL.KSS") + ": " + decodeLevelSet(std::string(384, '1')).message},
        {here.file("CUT.KSS"),
         here.file("CUT.KSS") + ": " + decodeLevelSet(setFileOf("Cut", "", "1").substr(0, 100)).message},
        {here.file("FILE.KSS"),
         "the set's folder " + base.file("kestrano-sets/FILE") + " is a regular file, not a folder"},
    };
    for (const Case& c : cases) {
        PlayerFolders folders = dataFolderIn(base);
        EXPECT_EQ(prepareSetFolder(c.name, facts, folders), c.refusal);
    }
    EXPECT_EQ(entriesOf(base.path), std::set<std::string>{"kestrano-sets"}) << "a refused set makes no folder";
    EXPECT_TRUE(entriesOf(temporary.path).empty());
}

TEST(DesktopStart, WatchLooksForABareNameInTheRecordingsAfterTheCurrentFolder) {
    TempDir here, recordings;
    InFolder inside(here.path);
    writeFile(recordings.file("GAME-000012.KSR"), "recorded");
    writeFile(recordings.file("GAME-000013.KSR"), "recorded");
    writeFile(here.file("GAME-000013.KSR"), "here");
    fs::create_directory(here.file("sub"));
    struct Case {
        std::string name, found, refusal;
    };
    const Case cases[] = {
        {"GAME-000012.KSR", recordings.path + "/GAME-000012.KSR", ""},
        {"GAME-000013.KSR", "GAME-000013.KSR", ""},
        {"sub/GAME-000012.KSR", "", "sub/GAME-000012.KSR: no such file"},
        {"GAME-000099.KSR", "", "GAME-000099.KSR: no such file, here or in the recordings folder " + recordings.path},
        {"sub", "", "sub is a folder, not a regular file"},
    };
    for (const Case& c : cases) {
        std::string found = "stale";
        EXPECT_EQ(findRecording(c.name, recordings.path, DesktopSystem::XDG, found), c.refusal) << c.name;
        if (c.refusal.empty()) {
            EXPECT_EQ(found, c.found) << c.name;
        }
    }
    std::string found;
    EXPECT_EQ(findRecording("GAME-000099.KSR", "", DesktopSystem::XDG, found), "GAME-000099.KSR: no such file")
        << "without a recordings folder";
}

}  // namespace
