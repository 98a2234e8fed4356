// Tests of the level tool: what the check reports, the pack checked and played through, the command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "game/level_check.h"
#include "game/level_file.h"
#include "platform/pictures/screen_image.h"
#include "platform/screen/screen_state.h"
#include "replay/level_link.h"
#include "replay/level_set.h"
#include "replay/replay_file.h"
#include "tests/support/game_test_support.h"
#include "tests/support/test_system.h"

namespace {

// Taken from the source folder fixed at build time, so the tests find the pack from any working
// folder.
const std::string PACK_DIR = std::string(KESTRANO_SOURCE_DIR) + "/levels";

// Runs kestrano-level with the arguments, its stdout and stderr into `out`; gives its exit status.
int runLevelTool(const std::string& arguments, const std::string& out) {
    std::string command = std::string(KESTRANO_LEVEL_PATH) + " " + arguments + " >" + out + " 2>&1";
    return runCommandLine(command);
}

// ---- What the check reports -----------------------------------------------------

TEST(LevelCheck, ReportsSizeStartsExitsMoneyAndStrayCharacters) {
    // The stray "x" keeps the wall of the board beneath, so the way goes up over the 1000.
    std::string text = levelOf({"2aE8", "1A2x8"});
    LevelCheck check = checkLevel(text);
    EXPECT_TRUE(check.isLevel);
    EXPECT_EQ(check.starts, 2);
    EXPECT_EQ(check.exits, 2);
    EXPECT_EQ(check.money, 1110);
    EXPECT_EQ(check.strayCells, (std::vector<int>{2, 24}));
    EXPECT_EQ(checkLine("L.KSL", check),
              "L.KSL: 384 bytes, a level; 2 starts, 2 exits, money 1110, 2 other characters (cell 2 \"a\", "
              "cell 24 \"x\"); reachable: yes, 2 keys (3 states searched)");
    LevelCheck shortFile = checkLevel(text.substr(0, 383));
    EXPECT_FALSE(shortFile.isLevel);
    EXPECT_EQ(checkLine("S.KSL", shortFile), "S.KSL: no level (383 bytes, a level file holds 384)");
    EXPECT_TRUE(checkLevel(text + "more").isLevel) << "a longer file is read as its first 384 bytes";
}

// ---- The pack ---------------------------------------------------------------------

TEST(LevelPack, EveryLevelIsWellFormedWithoutDeadEndsAndCanBeWonFromAFreshStart) {
    std::vector<std::string> files = packLevelFiles();
    // The loop proves nothing about an empty or half-found pack, so a minimum is asked for first.
    ASSERT_GE(files.size(), 12u);
    std::set<char> used;
    for (const std::string& file : files) {
        std::string bytes = readFile(file);
        LevelCheck check = checkLevel(bytes);
        EXPECT_EQ(bytes.size(), 384u) << file;
        // The 104 bytes after the cells must be blanks, as the encoder writes them.
        EXPECT_EQ(bytes.substr(280), std::string(104, ' ')) << file;
        EXPECT_EQ(check.starts, 1) << file;
        EXPECT_GE(check.exits, 1) << file;
        EXPECT_TRUE(check.strayCells.empty()) << file;
        EXPECT_TRUE(levelWinnable(check)) << checkLine(file, check);
        Board board;
        GameState game;
        // One life and no swim charge are what a new game begins with, so a level that needs more
        // would count as not winnable here.
        beginLevel(bytes, 1, 0, board, game);
        DeadEndSearch trap = findDeadEnd(board, game);
        EXPECT_FALSE(trap.deadEnd) << file << ": a dead end after " << keyWords(trap.keys);
        // A search that ran out of budget has not shown that there is no dead end, so its answer
        // is not accepted.
        EXPECT_FALSE(trap.overBudget) << file;
        // Only the 280 cells are gathered; the tail holds no tiles.
        used.insert(bytes.begin(), bytes.begin() + 280);
    }
    // '9' is not asked for: it decodes to the swimming player, and no level has to contain it.
    for (char c : std::string("012345678ABCDE")) EXPECT_TRUE(used.count(c)) << "tile " << c << " is in no level";
}

// The keys that play the pack from START GAME: each level solved with the
// counters that the levels before it leave.
std::string keysThroughThePack() {
    std::string script = "ENTER";
    // A new game's counters. They are replaced after each level by those at the end of the found
    // way, so a life spent in one level is missing in the next. This needs packLevelFiles to list
    // the levels in the order of play.
    float lives = 1, swim = 0;
    for (const std::string& file : packLevelFiles()) {
        LevelCheck check = checkLevel(readFile(file), lives, swim);
        EXPECT_TRUE(levelWinnable(check)) << file << " with " << lives << " lives and " << swim << " swim";
        // One line of keys for each level, which makes a failing script easier to match to its
        // level.
        script += "\n" + keyWords(check.search.keys);
        lives = check.search.end.lives;
        swim = check.search.end.swim;
    }
    return script;
}

// Plays the same keys twice, once through the script tool and once inside this process, and
// compares the pictures of the last screen. It then has the level tool verify the recording that
// the script tool made.
TEST(LevelPack, TheScriptToolPlaysTheWholePackToTheWinBox) {
    TempDir dir, shots;
    for (const std::string& file : packLevelFiles()) {
        // The game plays a copy, so nothing it does can touch the pack in the source folder.
        std::filesystem::copy_file(file, dir.file(std::filesystem::path(file).filename().string()));
    }
    std::string keys = keysThroughThePack();
    // The shot is taken after the last key and becomes won.png in the shots folder.
    writeFile(shots.file("pack.txt"), keys + "\nSHOT won\n");
    ASSERT_EQ(runTool("--dir " + dir.path + " --shots " + shots.path + " --record " + shots.file("pack.ksr") + " " +
                      shots.file("pack.txt")),
              0);

    RunResult run = runScript(keys, dir.path);
    EXPECT_EQ(screenText(280, 228, 8), "YOU WIN!");
    EXPECT_EQ(fontTextAt(59, 8, 3), " " + std::to_string(packLevelFiles().size())) << "the last level's number";
    ASSERT_TRUE(writePngFile(shots.file("in-process.png"), imageOfSurface(screenState().surface)));
    // The files are compared byte for byte, so a single differing pixel fails.
    EXPECT_EQ(readFile(shots.file("won.png")), readFile(shots.file("in-process.png")))
        << "the tool ended on the same win box";

    // The run, recorded by the script tool, verifies as won over every level of the pack.
    std::string levels = std::to_string(packLevelFiles().size()) + " levels";
    EXPECT_EQ(runLevelTool("verify " + shots.file("pack.ksr"), shots.file("verified.txt")), 0);
    std::string verified = readFile(shots.file("verified.txt"));
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the text. The score itself is left open, as it changes with the pack.
    EXPECT_EQ(verified.rfind(shots.file("pack.ksr") + ": won, score ", 0), 0u) << verified;
    EXPECT_NE(verified.find(", " + levels + ", "), std::string::npos) << verified;
}

// ---- The command ------------------------------------------------------------------

TEST(LevelTool, ChecksSolvesAndRefusesABadCommandLine) {
    TempDir dir;
    writeFile(dir.file("OPEN.KSL"), levelOf({"2338"}));
    // The wall between way and exit makes this a whole level that cannot be won, in contrast to
    // SHORT.KSL, which is no level at all.
    writeFile(dir.file("SHUT.KSL"), levelOf({"2308"}));
    writeFile(dir.file("SHORT.KSL"), std::string(100, '3'));
    std::string out = dir.file("out.txt");

    EXPECT_EQ(runLevelTool("check " + dir.file("OPEN.KSL"), out), 0);
    EXPECT_NE(outputOf(out).find("reachable: yes, 3 keys"), std::string::npos) << outputOf(out);
    // The status is 1 as soon as something named is bad, but the tool goes on to the end: five
    // names give five lines.
    EXPECT_EQ(runLevelTool("check " + dir.file("OPEN.KSL") + " " + dir.file("SHUT.KSL") + " " + dir.file("SHORT.KSL") +
                               " " + dir.file("NONE.KSL") + " " + dir.path,
                           out),
              1);
    std::string lines = outputOf(out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5) << lines;
    EXPECT_NE(lines.find("SHUT.KSL: 384 bytes, a level; 1 start, 1 exit, money 0, no other characters; reachable: no"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find("NONE.KSL: no such file"), std::string::npos) << lines;
    EXPECT_NE(lines.find(dir.path + " is a folder, not a regular file"), std::string::npos)
        << "a folder is no level file";

    EXPECT_EQ(runLevelTool("solve " + dir.file("OPEN.KSL"), out), 0);
    EXPECT_EQ(outputOf(out), "RIGHT RIGHT RIGHT\n");
    // No way to an exit is an answer with status 1, and the message names the tool and the file in
    // place of the keys.
    EXPECT_EQ(runLevelTool("solve " + dir.file("SHUT.KSL"), out), 1);
    EXPECT_EQ(outputOf(out), "kestrano-level: " + dir.file("SHUT.KSL") + ": no way to an exit\n");

    // The command lines it refuses are the RefusedCommandLines of tests/test_command_lines.cpp.
    EXPECT_EQ(runLevelTool("--help", out), 0);
    EXPECT_NE(outputOf(out).find("kestrano-level check FILE..."), std::string::npos);
}

// The link holds the level byte for byte and, with --moves, a way that wins it; any other way is refused.
TEST(LevelTool, LinksALevelAndAWayThatWinsIt) {
    TempDir dir;
    // Three steps right reach the exit. The skulls in row 3 serve the losing way: DOWN, DOWN,
    // RIGHT steps on one at move 3 with the only life.
    std::string level = levelOf({"2338", "3003", "3443"});
    writeFile(dir.file("OPEN.KSL"), level);
    writeFile(dir.file("SHORT.KSL"), level.substr(0, 383));
    std::string out = dir.file("out.txt");
    struct WayCase {
        const char* words;
        int status;
        const char* said;  // the link's start, or the message's end
    };
    // A way must end exactly on the exit: too short, too long and deadly ways are refused with the
    // move at which they fail. Words that are no arrow keys are refused with their line.
    const WayCase ways[] = {
        {"", 0, "https://example.org/kestrano/#K1"},
        {"RIGHT RIGHT RIGHT", 0, "https://example.org/kestrano/#K1"},
        {"RIGHT [ RIGHT RIGHT ] # the same, typed ahead", 0, "https://example.org/kestrano/#K1"},
        {"RIGHT RIGHT", 1, "the way ends after 2 moves without reaching an exit\n"},
        {"RIGHT RIGHT RIGHT LEFT", 1, "the way enters the exit at its move 3, before its end\n"},
        {"DOWN DOWN RIGHT", 1, "the way loses the level at its move 3: no life is left\n"},
        {"RIGHT ESC", 1, "line 1: ESC is no arrow key\n"},
        {"RIGHT SHOT here", 1, "line 1: SHOT is no move\n"},
    };
    for (const WayCase& way : ways) {
        writeFile(dir.file("way.txt"), way.words);
        // Without words the option is left out altogether, which asks for a link with the level
        // alone.
        std::string moves = *way.words ? " --moves " + dir.file("way.txt") : "";
        EXPECT_EQ(runLevelTool("link " + dir.file("OPEN.KSL") + moves + " --base https://example.org/kestrano/", out),
                  way.status)
            << way.words;
        std::string said = outputOf(out);
        if (way.status == 0) {
            EXPECT_EQ(said.rfind(way.said, 0), 0u) << way.words << ": " << said;
            // The output ends in a line feed that is not part of the link.
            LinkRead read = readLevelLink(said.substr(0, said.size() - 1));
            ASSERT_EQ(read.fault, LinkFault::READ) << said;
            EXPECT_EQ(read.link.level, level);
            EXPECT_EQ(read.link.moves.size(), *way.words ? 3u : 0u);
        } else {
            // Compares the end of the output, since the tool puts words of its own before it. The
            // size is tested first, because the subtraction would wrap round on a shorter text.
            EXPECT_TRUE(said.size() > strlen(way.said) && said.substr(said.size() - strlen(way.said)) == way.said)
                << way.words << ": " << said;
        }
    }
    EXPECT_EQ(runLevelTool("link " + dir.file("SHORT.KSL"), out), 1);
    EXPECT_NE(outputOf(out).find("no level (383 bytes"), std::string::npos) << outputOf(out);
    // The level is good here, so the status comes from the missing file of moves.
    EXPECT_EQ(runLevelTool("link " + dir.file("OPEN.KSL") + " --moves " + dir.file("NONE"), out), 1);
    EXPECT_NE(outputOf(out).find("NONE: no such file"), std::string::npos) << outputOf(out);
}

// ---- verify --------------------------------------------------------------------------

const std::string OPEN_LEVEL = levelOf({"2338"});
// Two money tiles of 10 on the way give the 20 that the recorded game ends with.
const std::string MONEY_LEVEL = levelOf({"2118"});

// A game recorded from START GAME in a folder of the two levels: won over both, 20 money.
Replay recordedWin(const TempDir& dir) {
    // The levels take three RIGHTs each, six in all, and with no LEVEL3.KSL the game is won after
    // the second.
    writeFile(dir.file("LEVEL1.KSL"), OPEN_LEVEL);
    writeFile(dir.file("LEVEL2.KSL"), MONEY_LEVEL);
    runScript("ENTER RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT", dir.path, {}, RecordTarget{dir.file("won.ksr"), "", "1"});
    return decodeReplay(readFile(dir.file("won.ksr"))).replay;
}

TEST(LevelTool, VerifiesAReplayToWhatItHolds) {
    TempDir dir;
    Replay won = recordedWin(dir);
    ASSERT_EQ(won.levels.size(), 2u);
    Replay skull = won, shortened = won, longer = won, moreLevels = won, moreLives = won, charged = won;
    skull.levels[1].text = levelOf({"2148"});
    moreLevels.outcome.levels = 3;
    moreLives.outcome.lives = 5;
    charged.outcome.swim = 1;
    shortened.levels[1].keys.resize(2);
    longer.levels[0].keys += std::string("\0P", 2);  // keys past the exit are passed over
    struct VerifyCase {
        const Replay& replay;
        int status;
        const char* line;
    };
    const VerifyCase cases[] = {
        {won, 0, "won, score 20, 2 levels, 6 keys"},
        {skull, 1,
         "lost (no life left), score 10, 2 levels, 5 keys, 0 lives; recorded as won, score 20, 2 levels, 1 life"},
        {shortened, 1,
         "unfinished (the keys ran out on level 2), score 10, 2 levels, 4 keys; recorded as won, score 20, 2 levels"},
        {longer, 0, "won, score 20, 2 levels, 6 keys"},
        // Each field the recording can say otherwise is named, so the two sides never read the same, and a
        // won game that differs from its recording is no proof of the win.
        {moreLevels, 1, "won, score 20, 2 levels, 6 keys; recorded as won, score 20, 3 levels"},
        {moreLives, 1, "won, score 20, 2 levels, 6 keys, 1 life; recorded as won, score 20, 2 levels, 5 lives"},
        {charged, 1, "won, score 20, 2 levels, 6 keys, 0 charges; recorded as won, score 20, 2 levels, 1 charge"},
    };
    std::string out = dir.file("out.txt");
    for (const VerifyCase& c : cases) {
        writeFile(dir.file("game.ksr"), encodeReplay(c.replay));
        EXPECT_EQ(runLevelTool("verify " + dir.file("game.ksr"), out), c.status) << c.line;
        EXPECT_EQ(outputOf(out), dir.file("game.ksr") + ": " + c.line + "\n");
    }
}

TEST(LevelTool, RefusesWhatIsNoReplayInOneLineAndLittleMemory) {
    TempDir dir;
    std::string whole = encodeReplay(recordedWin(dir));
    writeFile(dir.file("newer.ksr"), whole.substr(0, 8) + std::string("\x02\x00", 2) + whole.substr(10));
    writeFile(dir.file("cut.ksr"), whole.substr(0, whole.size() - 1));
    writeFile(dir.file("huge.ksr"), whole);
    std::filesystem::resize_file(dir.file("huge.ksr"), (std::uintmax_t{1} << 32) + 384);  // sparse: no blocks
    writeFile(dir.file("tail.ksr"), whole + std::string(1 << 20, '\0'));
    struct RefusedCase {
        std::string file;
        const char* said;
    };
    const RefusedCase cases[] = {
        {"LEVEL1.KSL", "no replay"}, {"newer.ksr", "format version 2"},    {"cut.ksr", "cut short"},
        {"huge.ksr", "over 16 MiB"}, {"tail.ksr", "goes on past its end"}, {"none.ksr", "no such file"},
    };
    std::string out = dir.file("out.txt");
    for (const RefusedCase& c : cases) {
        EXPECT_EQ(runLevelTool("verify " + dir.file(c.file), out), 1) << c.file;
        std::string said = outputOf(out);
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    EXPECT_EQ(runLevelTool("verify", out), 2);
    EXPECT_EQ(runLevelTool("verify a b", out), 2);
#if defined(_WIN32)
    GTEST_SKIP() << "the tool's memory is not measured here (no getrusage); its answers were checked";
#else
    EXPECT_LT(childPeakOverOwnKb(), TOOL_MEMORY_BOUND_KB) << "kilobytes at the most";
#endif
}

// ---- gallery -------------------------------------------------------------------------

// The links of the page, in order: the values of its href="..." that hold a "#".
std::vector<std::string> linksOf(const std::string& html) {
    std::vector<std::string> links;
    // Going on from at + 1 finds the next attribute, and the loop ends when none is left.
    for (std::size_t at = html.find("href=\""); at != std::string::npos; at = html.find("href=\"", at + 1)) {
        // The 6 is the length of href=" itself. With the attribute at 10 and its closing quote at
        // 30, the value starts at 16 and has 30 - 10 - 6 = 14 letters.
        std::string link = html.substr(at + 6, html.find('"', at + 6) - at - 6);
        if (link.find('#') != std::string::npos) links.push_back(link);
    }
    return links;
}

TEST(LevelTool, WritesAGalleryOfAFoldersLevels) {
    TempDir dir, out;
    const std::string open = levelOf({"2338"}), shut = levelOf({"2308"}), odd = levelOf({"2118"});
    writeFile(dir.file("LEVEL10.KSL"), shut);
    writeFile(dir.file("LEVEL2.KSL"), open);
    writeFile(dir.file("a&b.KSL"), odd);
    writeFile(dir.file("SHORT.KSL"), open.substr(0, 100));
    writeFile(dir.file("notes.txt"), "not a level");
    std::string said = dir.file("said.txt");
    ASSERT_EQ(runLevelTool("gallery " + dir.path + " " + out.file("g"), said), 0) << readFile(said);
    EXPECT_NE(readFile(said).find("SHORT.KSL: no level, left out"), std::string::npos) << readFile(said);
    std::string html = readFile(out.file("g/index.html"));
    std::size_t two = html.find("<b>LEVEL2.KSL</b>"), ten = html.find("<b>LEVEL10.KSL</b>");
    ASSERT_NE(two, std::string::npos);
    EXPECT_LT(two, ten) << "LEVEL2 before LEVEL10";
    EXPECT_NE(html.find("<b>LEVEL2.KSL</b></a>: can be won in 3 keys; money 0"), std::string::npos);
    EXPECT_NE(html.find("<b>LEVEL10.KSL</b></a>: cannot be won from its start"), std::string::npos);
    EXPECT_NE(html.find("<b>a&amp;b.KSL</b>"), std::string::npos) << "a name is shown as it is, escaped";
    EXPECT_EQ(entriesOf(out.file("g/pictures")),
              (std::set<std::string>{"001.png", "002-LEVEL2.png", "003-LEVEL10.png"}));
    EXPECT_EQ(entriesOf(out.file("g/levels")),
              (std::set<std::string>{"001.KSL", "002-LEVEL2.KSL", "003-LEVEL10.KSL", "001.html", "002-LEVEL2.html",
                                     "003-LEVEL10.html"}));
    EXPECT_EQ(readFile(out.file("g/levels/003-LEVEL10.KSL")), shut);
    ASSERT_EQ(runLevelTool("render " + dir.file("LEVEL2.KSL") + " " + out.file("board.png"), said), 0);
    EXPECT_EQ(readFile(out.file("g/pictures/002-LEVEL2.png")), readFile(out.file("board.png")));

    // The whole set first; then each level: a play link to it, and a way to watch where it can be won.
    std::vector<std::string> links = linksOf(html);
    ASSERT_EQ(links.size(), 6u);
    EXPECT_EQ(links[0].rfind("../#KS1", 0), 0u) << links[0];
    SetRead set = readSetLink(links[0]);
    ASSERT_EQ(set.fault, SetFault::READ) << set.message;
    ASSERT_EQ(set.set.levels.size(), 3u);
    const std::string expected[] = {odd, odd, open, open, shut};
    for (std::size_t n = 1; n < links.size(); ++n) {
        EXPECT_EQ(links[n].rfind("../#K1", 0), 0u) << links[n];
        LinkRead read = readLevelLink(links[n]);
        ASSERT_EQ(read.fault, LinkFault::READ) << links[n];
        EXPECT_EQ(read.link.level, expected[n - 1]) << n;
        EXPECT_EQ(set.set.levels[(n - 1) / 2].level, expected[n - 1]) << "the set holds the levels in their order";
        bool watch = n == 2 || n == 4;
        EXPECT_EQ(read.link.moves.empty(), !watch) << n;
        if (watch) {
            EXPECT_EQ(checkWay(read.link.level, read.link.moves).verdict, WayVerdict::WINS);
        }
    }
    ASSERT_EQ(runLevelTool("gallery " + dir.path + " " + out.file("h") + " --base https://example.org/k/", said), 0);
    EXPECT_EQ(linksOf(readFile(out.file("h/index.html"))).at(1).rfind("https://example.org/k/#K1", 0), 0u);
}

TEST(LevelTool, RefusesAGalleryItCannotWrite) {
    TempDir dir, out;
    writeFile(dir.file("LEVEL1.KSL"), levelOf({"2338"}));
    writeFile(out.file("taken"), "a file");
    std::string said = out.file("said.txt");
    EXPECT_EQ(runLevelTool("gallery " + dir.path + " " + out.file("taken"), said), 1);
    EXPECT_NE(readFile(said).find("the gallery is not written: "), std::string::npos) << readFile(said);
    EXPECT_EQ(runLevelTool("gallery " + dir.file("none") + " " + out.file("g"), said), 1);
    EXPECT_NE(readFile(said).find("the folder is not listed: "), std::string::npos) << readFile(said);
    EXPECT_EQ(runLevelTool("gallery " + dir.file("LEVEL1.KSL") + " " + out.file("g"), said), 1);
    EXPECT_NE(outputOf(said).find("LEVEL1.KSL: no level set"), std::string::npos) << outputOf(said);
    for (const char* bad : {"gallery", "gallery A", "gallery A B C", "gallery A B --base", "gallery A B --base x#y"}) {
        EXPECT_EQ(runLevelTool(bad, said), 2) << bad;
    }
}

// The value of the page's <meta> of the property or name, "" when it has none.
std::string metaOf(const std::string& html, const std::string& key) {
    std::size_t at = html.find("=\"" + key + "\" content=\"");
    if (at == std::string::npos) return "";
    at += key.size() + 13;
    return html.substr(at, html.find('"', at) - at);
}

TEST(LevelTool, WritesAGalleryOfASetWithItsNamesPreviewsAndTheAuthorsWay) {
    TempDir dir, out;
    const std::string open = levelOf({"2338", "3333"}), shut = levelOf({"2308"});
    writeFile(dir.file("LEVEL1.KSL"), open);
    writeFile(dir.file("LEVEL2.KSL"), shut);
    writeFile(dir.file("NAMES.TXT"), "Four & more\n");
    std::filesystem::create_directory(dir.file("ways"));
    std::string said = dir.file("said.txt");
    ASSERT_EQ(runLevelTool("set " + dir.path + " " + dir.file("S.KSS") + " --title \"Caves <1>\" --author Me", said),
              0);
    writeFile(dir.file("ways/LEVEL1.WAY"), "DOWN RIGHT RIGHT RIGHT UP\n");
    writeFile(dir.file("ways/LEVEL2.WAY"), "RIGHT\n");  // wins nothing: named and left out
    ASSERT_EQ(runLevelTool("gallery " + dir.file("S.KSS") + " " + out.file("g") +
                               " --base https://example.org/k/ --ways " + dir.file("ways"),
                           said),
              0)
        << readFile(said);
    EXPECT_NE(readFile(said).find("LEVEL2.WAY: the way ends after 1 moves without reaching an exit, left out"),
              std::string::npos)
        << readFile(said);
    std::string index = readFile(out.file("g/index.html"));
    EXPECT_NE(index.find("<h1>Caves &lt;1&gt;</h1>\n<p>by Me</p>"), std::string::npos) << index;
    EXPECT_NE(index.find("<b>Four &amp; more</b>"), std::string::npos);
    EXPECT_NE(index.find("<b>LEVEL2.KSL</b>"), std::string::npos) << "a level without a name shows its file's";
    EXPECT_NE(index.find("href=\"https://example.org/k/\">The game page</a>"), std::string::npos);
    EXPECT_NE(index.find("<link rel=\"icon\" type=\"image/png\" href=\"favicon.png\">"), std::string::npos);
    EXPECT_EQ(readFile(out.file("g/set.KSS")), readFile(dir.file("S.KSS")));
    EXPECT_EQ(index.find("<script"), std::string::npos) << "the gallery needs no script";

    // The level's page: its preview is its picture, at the gallery's address beside the page's.
    std::string page = readFile(out.file("g/levels/001-LEVEL1.html"));
    EXPECT_EQ(metaOf(page, "og:title"), "Four &amp; more - Caves &lt;1&gt;");
    EXPECT_EQ(metaOf(page, "og:image"), "https://example.org/k/gallery/pictures/001-LEVEL1.png");
    EXPECT_EQ(metaOf(page, "og:url"), "https://example.org/k/gallery/levels/001-LEVEL1.html");
    EXPECT_EQ(metaOf(page, "twitter:image"), metaOf(page, "og:image"));
    EXPECT_EQ(metaOf(page, "twitter:card"), "summary_large_image");
    EXPECT_EQ(metaOf(page, "description"),
              "Level 1 of &quot;Caves &lt;1&gt;&quot; by Me, a KESTRANO level: can be won in 3 keys; money 0.");
    EXPECT_NE(page.find("Watch the shortest way (par 3)"), std::string::npos);
    EXPECT_NE(page.find("Watch the author's way (5 keys)"), std::string::npos) << page;
    EXPECT_NE(page.find("href=\"../favicon.png\""), std::string::npos);
    std::vector<std::string> links = linksOf(page);
    ASSERT_EQ(links.size(), 5u);  // the picture and Play, the two ways, the whole set
    EXPECT_EQ(readLevelLink(links[3]).link.moves.size(), 5u);
    EXPECT_EQ(readSetLink(links[4]).set.levels.at(0).name, "Four & more");
    ASSERT_EQ(
        runLevelTool("gallery " + dir.file("S.KSS") + " " + out.file("h") + " --site https://cdn.example.org/g", said),
        0);
    EXPECT_EQ(metaOf(readFile(out.file("h/levels/002-LEVEL2.html")), "og:image"),
              "https://cdn.example.org/g/pictures/002-LEVEL2.png");
    EXPECT_EQ(linksOf(readFile(out.file("h/levels/002-LEVEL2.html"))).at(0).rfind("../../#K1", 0), 0u)
        << "a page one folder down links to the page two folders up";
}

TEST(LevelTool, AGalleryNeverReplacesOrRemovesAFileItDidNotWrite) {
    TempDir dir, out;
    writeFile(dir.file("LEVEL1.KSL"), levelOf({"2338"}));
    writeFile(dir.file("LEVEL2.KSL"), levelOf({"28"}));
    std::string said = out.file("said.txt"), g = out.file("g");
    auto gallery = [&](const std::string& from, const std::string& to, const std::string& more = "") {
        return runLevelTool("gallery " + from + " " + to + more, said);
    };
    ASSERT_EQ(gallery(dir.path, g), 0) << readFile(said);
    writeFile(out.file("g/notes.txt"), "mine");
    writeFile(out.file("g/levels/002-LEVEL2.txt"), "mine too");
    std::filesystem::remove(dir.file("LEVEL2.KSL"));
    ASSERT_EQ(gallery(dir.path, g), 0) << "its own output is rewritten: " << readFile(said);
    EXPECT_FALSE(std::filesystem::exists(out.file("g/levels/002-LEVEL2.html"))) << "its own file of a level gone";
    EXPECT_EQ(readFile(out.file("g/notes.txt")), "mine");
    EXPECT_EQ(readFile(out.file("g/levels/002-LEVEL2.txt")), "mine too");

    // A marker that names a file outside the gallery's names is not taken.
    writeFile(out.file("outside.txt"), "keep me");
    writeFile(out.file("g/.kestrano-gallery"), readFile(out.file("g/.kestrano-gallery")) + "../outside.txt\n");
    ASSERT_EQ(gallery(dir.path, g), 0);
    EXPECT_EQ(readFile(out.file("outside.txt")), "keep me");

    struct Case {
        std::string what, from, to, told, more = "";
    };
    std::filesystem::create_directories(out.file("pictured/pictures"));
    std::filesystem::create_directories(out.file("outer/levels"));
    writeFile(out.file("outer/levels/LEVEL1.KSL"), levelOf({"28"}));
    std::filesystem::create_directories(out.file("taken/pictures"));  // and no levels/ yet
    writeFile(out.file("taken/index.html"), "someone's page");
    std::filesystem::create_directory(out.file("empty"));
    writeFile(out.file("pictured/pictures/001-LEVEL1.png"), "someone's picture");
    std::filesystem::create_directories(out.file("odd/index.html"));  // no plain file: --force leaves it too
    std::vector<Case> refused = {
        {"an index.html of its own", dir.path, out.file("taken"), "taken/index.html was not written by the gallery"},
        {"a picture of its own", dir.path, out.file("pictured"), "001-LEVEL1.png was not written by the gallery"},
        {"a folder under its page's name", dir.path, out.file("odd"), "odd/index.html is no plain file", " --force"},
        {"OUT the level folder", dir.path, dir.path, "is inside the level folder"},
        {"OUT inside the level folder", dir.path, dir.file("g"), "is inside the level folder"},
        {"the level folder inside OUT", out.file("outer/levels"), out.file("outer"), "is inside"},
    };
#if !defined(_WIN32)  // this Windows makes no symbolic links
    // Nothing is written through a link under one of the gallery's names, with --force too.
    std::filesystem::create_directories(out.file("linked"));
    std::filesystem::create_symlink(out.file("outside.txt"), out.file("linked/index.html"));
    std::filesystem::create_directories(out.file("linkedpictures"));
    std::filesystem::create_directory(out.file("elsewhere"));
    std::filesystem::create_directory_symlink(out.file("elsewhere"), out.file("linkedpictures/pictures"));
    refused.push_back(
        {"a link as its page", dir.path, out.file("linked"), "index.html is a symbolic link", " --force"});
    refused.push_back({"a link as its pictures' folder", dir.path, out.file("linkedpictures"),
                       "pictures is a symbolic link", " --force"});
#endif
    for (const Case& c : refused) {
        std::set<std::string> inside = std::filesystem::exists(c.to) ? entriesOf(c.to) : std::set<std::string>{};
        EXPECT_EQ(gallery(c.from, c.to, c.more), 1) << c.what << ": " << readFile(said);
        EXPECT_NE(readFile(said).find(c.told), std::string::npos) << c.what << ": " << readFile(said);
        EXPECT_EQ(std::filesystem::exists(c.to) ? entriesOf(c.to) : std::set<std::string>{}, inside)
            << c.what << ": nothing is written";
    }
    EXPECT_EQ(readFile(out.file("taken/index.html")), "someone's page");
    EXPECT_EQ(readFile(out.file("outside.txt")), "keep me");
    if (std::filesystem::exists(out.file("elsewhere"))) EXPECT_TRUE(std::filesystem::is_empty(out.file("elsewhere")));
    EXPECT_EQ(gallery(dir.path, out.file("empty")), 0) << "a folder made for it: " << readFile(said);
    EXPECT_EQ(gallery(dir.path, out.file("taken"), " --force"), 0) << "--force replaces it";
    EXPECT_NE(readFile(out.file("taken/index.html")), "someone's page");
}

// A level file with a huge tail: the tool reads only what the game reads, and still tells the size.
TEST(LevelTool, ChecksAHugeFileInLittleMemory) {
    TempDir dir;
    writeFile(dir.file("HUGE.KSL"), levelOf({"2338"}));
    // Sparse, no blocks on the disk; past 4 GiB, so the size is told in full.
    std::filesystem::resize_file(dir.file("HUGE.KSL"), (std::uintmax_t{1} << 32) + 384);
    std::string out = dir.file("out.txt");
    for (const std::string command : {"check ", "solve ", "render ", "link "}) {
        // Only render takes a second path, the picture to write.
        std::string extra = command == "render " ? " " + dir.file("huge.png") : "";
        EXPECT_EQ(runLevelTool(command + dir.file("HUGE.KSL") + extra, out), 0) << command << outputOf(out);
    }
    // The loop has overwritten the output with that of later commands, so check is run again to
    // read its line.
    EXPECT_EQ(runLevelTool("check " + dir.file("HUGE.KSL"), out), 0);
    // 4294967296 + 384 = 4294967680. A size kept in 32 bits would wrap round to 384 and look like
    // an ordinary level.
    EXPECT_NE(outputOf(out).find("HUGE.KSL: 4294967680 bytes, a level;"), std::string::npos) << outputOf(out);
#if defined(_WIN32)
    GTEST_SKIP() << "the tool's memory is not measured here (no getrusage); its reading and its answer were checked";
#else
    EXPECT_LT(childPeakOverOwnKb(), TOOL_MEMORY_BOUND_KB) << "kilobytes at the most";
#endif
}

TEST(LevelTool, RendersTheBoardAsTheGameDrawsIt) {
    TempDir dir, game;
    std::string level = PACK_DIR + "/LEVEL12.KSL";
    ASSERT_EQ(runLevelTool("render " + level + " " + dir.file("board.png"), dir.file("out.txt")), 0);

    // The level is copied as LEVEL1.KSL so that the game opens it first, and ENTER alone leaves
    // the board as it starts.
    std::filesystem::copy_file(level, game.file("LEVEL1.KSL"));
    runScript("ENTER", game.path);
    RgbImage screen = imageOfSurface(screenState().surface);
    // The board is 14 rows of 32 pixels, 448 high, and 20 columns, 640 wide. What the game shows
    // below it is cut off, as the tool draws the board alone.
    screen.height = 448;
    // Pixels take three bytes each and run from the top row down, so shortening the buffer removes
    // the bottom rows. It must match the new height.
    screen.rgb.resize(640 * 448 * 3);
    ASSERT_TRUE(writePngFile(dir.file("game.png"), screen));
    EXPECT_EQ(readFile(dir.file("board.png")), readFile(dir.file("game.png")));
}

}  // namespace
