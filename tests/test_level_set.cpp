// Tests of level sets: the file and the link there and back byte for byte, their refusals, and the tool's set command.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "replay/level_link.h"
#include "replay/level_set.h"
#include "tests/support/game_test_support.h"
#include "tests/support/program_runs.h"
#include "tests/support/test_system.h"

namespace {

LevelSet packSet() {
    LevelSet set{"KESTRANO", "the pack's author", {}};
    for (const std::string& file : packLevelFiles()) set.levels.push_back({"", readFile(file)});
    return set;
}

std::string oddLevel() {
    std::string level;
    for (int b = 0; b < 384; ++b) level += static_cast<char>((b * 37) % 256);
    return level;
}

std::vector<LevelSet> setsThereAndBack() {
    LevelSet full{std::string(SET_TITLE_LIMIT, '~'), std::string(SET_AUTHOR_LIMIT, ' '), {}};
    for (std::size_t n = 0; n < SET_LEVELS_LIMIT; ++n)
        full.levels.push_back({std::string(SET_NAME_LIMIT, 'a'), oddLevel()});
    LevelSet named = packSet();
    named.levels[0].name = "The first <one> & \"only\"";
    named.levels[13].name = "x";
    return {packSet(), named, {"T", "", {{"", oddLevel()}}}, {"One", "me", {{"cells of any byte", oddLevel()}}}, full};
}

TEST(LevelSet, GoesThereAndBackByteForByteAsAFileAndAsALink) {
    for (const LevelSet& set : setsThereAndBack()) {
        ASSERT_EQ(setFault(set), "");
        std::string file = encodeLevelSet(set);
        EXPECT_LE(file.size(), SET_FILE_LIMIT);
        std::string fragment = setLinkFragmentOf(set);
        EXPECT_EQ(fragment.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        for (SetRead read : {decodeLevelSet(file), readSetLink("https://example.org/k/#" + fragment)}) {
            ASSERT_EQ(read.fault, SetFault::READ) << read.message;
            EXPECT_EQ(read.set.title, set.title);
            EXPECT_EQ(read.set.author, set.author);
            ASSERT_EQ(read.set.levels.size(), set.levels.size());
            for (std::size_t n = 0; n < set.levels.size(); ++n) {
                EXPECT_EQ(read.set.levels[n].name, set.levels[n].name) << n;
                EXPECT_EQ(read.set.levels[n].level, set.levels[n].level) << n;
            }
        }
    }
}

TEST(LevelSet, FolderNameIsSafeOnEverySystem) {
    struct Case {
        std::string title, author, name;
    };
    const Case cases[] = {
        {"Two", "Tester", "TWO-BY-TESTER"},
        {"  \"Odd\"  name/../x  ", "", "ODD-NAME-X"},
        {"...", "", "SET"},
        {"con", "", "CON-SET"},
        {"Com1", "", "COM1-SET"},
        {"COM10", "", "COM10"},
        {"Con", "me", "CON-BY-ME"},
        {"A very long title for a set of levels", "", "A-VERY-LONG-TITLE-FOR-A-SET-OF-L"},
        {"Abcdefghijklmnopqrstuvwxyz12345 x", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setFolderName({c.title, c.author, {}}), c.name) << c.title;
    }
}

TEST(LevelSet, ThePacksLinkFitsAChatMessage) {
    std::string fragment = setLinkFragmentOf(packSet());
    EXPECT_LT(fragment.size(), 1300u) << "the pack's 14 levels in one link";
}

struct Refusal {
    std::string what;
    std::string bytes;
    SetFault fault;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << '"' << c.what << '"';
}

// The file of a one-level set with its fields as given, as a hand might have made it.
std::string handMade(const std::string& version, const std::string& title, const std::string& tail) {
    return std::string(SET_MAGIC) + version + static_cast<char>(title.size()) + title + tail;
}

std::vector<Refusal> fileRefusals() {
    const std::string level = levelOf({"28"}), one = std::string("\x01", 1), v1 = std::string("\x01\x00", 2);
    const std::string good = encodeLevelSet({"T", "A", {{"n", level}}});
    std::string controlInName = good;
    controlInName[good.size() - 385] = '\t';
    return {
        {"an empty file", "", SetFault::NOT_A_SET},
        {"a level file", level, SetFault::NOT_A_SET},
        {"a replay", "KSREPLAY\x01", SetFault::NOT_A_SET},
        {"the magic alone", std::string(SET_MAGIC), SetFault::CUT},
        {"a later version", handMade(std::string("\x02\x00", 2), "T", ""), SetFault::UNKNOWN_VERSION},
        {"a file cut inside its last level", good.substr(0, good.size() - 1), SetFault::CUT},
        {"a byte after its last level", good + " ", SetFault::OVERSIZED},
        {"longer than any set", good + std::string(SET_FILE_LIMIT, ' '), SetFault::OVERSIZED},
        {"an empty title", handMade(v1, "", std::string("\x00\x01\x00", 3) + level), SetFault::DAMAGED},
        {"a title over its limit", handMade(v1, std::string(SET_TITLE_LIMIT + 1, 'T'), ""), SetFault::DAMAGED},
        {"a title with a byte past ASCII", handMade(v1, "T\xe9", ""), SetFault::DAMAGED},
        {"a control character in a level's name", controlInName, SetFault::DAMAGED},
        {"no level", handMade(v1, "T", std::string("\x00\x00", 2)), SetFault::DAMAGED},
        {"more levels than a set holds", handMade(v1, "T", std::string("\x00", 1) + "d"), SetFault::DAMAGED},
        {"a name over its limit",
         handMade(v1, "T", std::string("\x00", 1) + one + "\x29" + std::string(41, 'n') + level), SetFault::DAMAGED},
    };
}

class SetFileRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SetFileRefusal, IsToldInOneLine) {
    const Refusal& c = GetParam();
    SetRead read = decodeLevelSet(c.bytes);
    EXPECT_EQ(read.fault, c.fault) << read.message;
    EXPECT_FALSE(read.message.empty());
    EXPECT_EQ(read.message.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, SetFileRefusal, ::testing::ValuesIn(fileRefusals()), caseNameFromWhat<Refusal>);

TEST(LevelSet, EveryCutOfAFileIsToldAsCut) {
    std::string file = encodeLevelSet({"Two", "me", {{"a", levelOf({"28"})}, {"", levelOf({"238"})}}});
    for (std::size_t length = SET_MAGIC.size(); length < file.size(); ++length) {
        EXPECT_EQ(decodeLevelSet(file.substr(0, length)).fault, SetFault::CUT) << length << " bytes";
    }
}

TEST(LevelSet, ALinkCutOrChangedIsNeverReadAsASet) {
    std::string link = "#" + setLinkFragmentOf({"Two", "me", {{"a", levelOf({"28"})}, {"", levelOf({"238"})}}});
    for (std::size_t length = 5; length < link.size(); ++length) {
        EXPECT_EQ(readSetLink(link.substr(0, length)).fault, SetFault::CUT) << length << " letters";
    }
    for (std::size_t at = 4; at < link.size(); ++at) {
        std::string changed = link;
        changed[at] = changed[at] == 'A' ? 'B' : 'A';
        EXPECT_NE(readSetLink(changed).fault, SetFault::READ) << "letter " << at;
    }
    const std::pair<std::string, SetFault> odd[] = {
        {"#KS", SetFault::NOT_A_SET},
        {"#KS1", SetFault::NOT_A_SET},
        {"#KS\n1", SetFault::NOT_A_SET},
        {"#K1" + link.substr(4), SetFault::NOT_A_SET},
        {"#KS2" + link.substr(4), SetFault::UNKNOWN_VERSION},
        {link + "AA", SetFault::DAMAGED},
        {link.substr(0, 9) + "+" + link.substr(10), SetFault::DAMAGED},
    };
    for (const auto& [text, fault] : odd) {
        SetRead read = readSetLink(text);
        EXPECT_EQ(read.fault, fault) << text << ": " << read.message;
        EXPECT_EQ(read.message.find('\n'), std::string::npos);
    }
}

// ---- The tool's set command and the set's link -----------------------------------------

// Runs kestrano-level with the arguments, each passed as it is: no shell between, alike on Linux and Windows.
ProgramRun runLevelTool(const std::vector<std::string>& arguments) {
    return runProgram(KESTRANO_LEVEL_PATH, arguments);
}

// All a run wrote: its output, then its errors.
std::string saidBy(const ProgramRun& run) {
    return run.out + run.err;
}

TEST(LevelTool, WritesAFoldersLevelsAsASetAndTheSetAsOneLink) {
    TempDir dir;
    const std::string first = levelOf({"28"}), second = oddLevel(), past = levelOf({"238"});
    writeFile(dir.file("LEVEL1.KSL"), first);
    writeFile(dir.file("level2.ksl"), second + "a longer file gives its first 384 bytes");
    writeFile(dir.file("LEVEL4.KSL"), past);  // after the gap: the game never reaches it
    writeFile(dir.file("NAMES.TXT"), "Start here\r\n\r\n");
    ProgramRun made = runLevelTool({"set", dir.path, dir.file("MINE.KSS"), "--title", "My set", "--author", "Me"});
    ASSERT_EQ(made.status, 0) << saidBy(made);
    EXPECT_EQ(saidBy(made), dir.file("MINE.KSS") + ": 2 levels, \"My set\"\n");
    SetRead file = decodeLevelSet(readFile(dir.file("MINE.KSS")));
    ASSERT_EQ(file.fault, SetFault::READ) << file.message;
    ProgramRun linking = runLevelTool({"link", dir.file("MINE.KSS"), "--base", "https://example.org/k/"});
    ASSERT_EQ(linking.status, 0) << saidBy(linking);
    std::string link = saidBy(linking);
    EXPECT_EQ(link.rfind("https://example.org/k/#KS1", 0), 0u) << link;
    SetRead linked = readSetLink(link.substr(0, link.size() - 1));
    ASSERT_EQ(linked.fault, SetFault::READ) << linked.message;
    for (const SetRead& read : {file, linked}) {
        EXPECT_EQ(read.set.title, "My set");
        EXPECT_EQ(read.set.author, "Me");
        ASSERT_EQ(read.set.levels.size(), 2u);
        EXPECT_EQ(read.set.levels[0].name, "Start here");
        EXPECT_EQ(read.set.levels[0].level, first);
        EXPECT_EQ(read.set.levels[1].name, "");
        EXPECT_EQ(read.set.levels[1].level, second);
    }
}

TEST(LevelTool, RefusesASetItCannotMake) {
    TempDir dir, empty;
    writeFile(dir.file("LEVEL1.KSL"), levelOf({"28"}));
    writeFile(dir.file("NOSET.KSS"), std::string("KSLEVSET\x02\x00", 10));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string told;
    };
    const Case cases[] = {
        {{"set", empty.path, empty.file("S.KSS")}, 1, "no LEVEL1.KSL"},
        {{"set", dir.path, empty.file("S.KSS"), "--title", "a\tb"}, 1, "no printable ASCII"},
        {{"set", dir.path, empty.file("none/S.KSS")}, 1, "the level set is not written"},
        {{"link", dir.file("NOSET.KSS")}, 1, "format version"},
        {{"link", dir.file("NOSET.KSS"), "--moves", dir.file("LEVEL1.KSL")}, 2, "--moves is for a level"},
        {{"set", dir.path}, 2, "the SET.KSS is missing"},
        {{"set", dir.path, "A", "B"}, 2, "unexpected argument B"},
        {{"set", dir.path, "A", "--title"}, 2, "--title needs a TEXT"},
    };
    for (const Case& c : cases) {
        ProgramRun run = runLevelTool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << " " << c.told;
        EXPECT_NE(saidBy(run).find(c.told), std::string::npos) << c.told << ": " << saidBy(run);
    }
    writeFile(dir.file("NAMES.TXT"), "one\ntwo\n");
    ProgramRun named = runLevelTool({"set", dir.path, empty.file("S.KSS")});
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(saidBy(named).find("2 names for 1 levels"), std::string::npos) << saidBy(named);
    EXPECT_FALSE(std::filesystem::exists(empty.file("S.KSS")));
}

// ---- Par and best ----------------------------------------------------------------------

// Records the game of the keys in the folder with kestrano-script, into FILE.
void recordGame(const std::string& keys, const std::string& folder, const std::string& file) {
    TempDir scratch;
    writeFile(scratch.file("script.txt"), keys + "\n");
    ProgramRun run = runProgram(KESTRANO_SCRIPT_PATH, {"--dir", folder, "--record", file, scratch.file("script.txt")});
    ASSERT_EQ(run.status, 0) << keys << ": " << run.err;
}

TEST(LevelTool, TellsEachLevelsParAndTheBestWayTheRecordingsWonItBy) {
    TempDir dir, recordings;
    // Three keys win level 1 two ways, over 10 or over 100; level 2 cannot be won.
    const std::string twoWays = levelOf({"231", "3A8"}), shut = levelOf({"2308"});
    writeFile(dir.file("LEVEL1.KSL"), twoWays);
    writeFile(dir.file("LEVEL2.KSL"), shut);
    writeFile(dir.file("NAMES.TXT"), "Two ways\n");
    recordGame("ENTER DOWN ESC", dir.path, recordings.file("A.KSR"));              // lost on level 1
    recordGame("ENTER RIGHT RIGHT DOWN ESC", dir.path, recordings.file("B.KSR"));  // 3 keys, 10
    recordGame("ENTER RIGHT DOWN RIGHT ESC", dir.path, recordings.file("C.KSR"));  // 3 keys, 100: the best
    recordGame("ENTER RIGHT DOWN RIGHT ESC", dir.path, recordings.file("D.KSR"));  // as good, found later
    writeFile(recordings.file("junk.ksr"), "no replay");
    ProgramRun made = runLevelTool({"set", dir.path, dir.file("TWO.KSS")});
    ASSERT_EQ(made.status, 0) << saidBy(made);
    for (const std::string& set : {dir.path, dir.file("TWO.KSS")}) {
        ProgramRun best = runLevelTool({"best", set, recordings.path, "--base", "https://example.org/k/"});
        ASSERT_EQ(best.status, 0) << saidBy(best);
        EXPECT_NE(best.err.find("junk.ksr: no replay"), std::string::npos) << best.err;
        std::string lines = best.out.substr(std::min(best.out.find("level 1"), best.out.size()));
        std::string link = lines.substr(lines.find("https://"), lines.find('\n') - lines.find("https://"));
        EXPECT_EQ(lines, "level 1 \"Two ways\": par 3 keys; best 3 keys, money 100 (C.KSR) " + link +
                             "\nlevel 2: no par (it cannot be won from its start); not won in the recordings\n");
        LinkRead read = readLevelLink(link);
        ASSERT_EQ(read.fault, LinkFault::READ) << link;
        EXPECT_EQ(read.link.level, twoWays);
        EXPECT_EQ(read.link.moves, (std::vector<Direction>{Direction::RIGHT, Direction::DOWN, Direction::RIGHT}));
    }
    EXPECT_EQ(runLevelTool({"best", dir.path}).status, 2);
    ProgramRun none = runLevelTool({"best", dir.path, dir.file("none")});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(saidBy(none).find("the recordings are not listed"), std::string::npos) << saidBy(none);
    ProgramRun level = runLevelTool({"best", dir.file("LEVEL1.KSL"), recordings.path});
    EXPECT_EQ(level.status, 1);
    EXPECT_NE(saidBy(level).find("LEVEL1.KSL: no level set"), std::string::npos) << saidBy(level);
}

}  // namespace
