// Tests of the key script reader and of kestrano-script as a program: delivery, pictures, logs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/headless/script.h"
#include "platform/keys/key_names.h"
#include "platform/platform.h"
#include "tests/support/game_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/test_system.h"

namespace {

std::vector<std::vector<std::string>> keysOf(const std::string& script) {
    ScriptParse parsed = parseScript(script);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
    // nothing.
    EXPECT_TRUE(parsed.ok) << parsed.error;
    std::vector<std::vector<std::string>> out;
    for (const ScriptStep& step : parsed.steps) {
        // A step is either a SHOT or keys. The SHOT is turned into a made-up key text so that both
        // kinds can be compared in one list.
        out.push_back(step.shotName.empty() ? unpackKeys(step.keys) : std::vector<std::string>{"SHOT " + step.shotName});
    }
    return out;
}

TEST(ScriptReader, WordsGiveKeysAndGroups) {
    using Steps = std::vector<std::vector<std::string>>;
    const std::string up = extendedKey('H'), f1 = extendedKey(';'), del = extendedKey('S');
    // Words outside brackets give one step each, with a single key in it.
    EXPECT_EQ(keysOf("UP F1 DEL"), (Steps{{up}, {f1}, {del}}));
    EXPECT_EQ(keysOf("ENTER ESC BKSP TAB"), (Steps{{"\r"}, {"\x1b"}, {"\b"}, {"\t"}}));
    // Text in quotes gives a step for each character, the blank included.
    EXPECT_EQ(keysOf("\"a b\""), (Steps{{"a"}, {" "}, {"b"}}));
    // Once the C++ escapes are resolved the script reads "\"\\", that is, a quote and a backslash,
    // each escaped by a backslash.
    EXPECT_EQ(keysOf("\"\\\"\\\\\""), (Steps{{"\""}, {"\\"}}));
    EXPECT_EQ(keysOf("CHR(0) CHR(255)"), (Steps{{std::string(1, '\0')}, {"\xFF"}}));
    // Brackets join their keys into one step, quoted text too. The comment runs to the end of its
    // line, so the UP in it is no key and DOWN on the next line is.
    EXPECT_EQ(keysOf("[ UP \"ab\" ] SHOT menu # a comment UP\nDOWN"),
              (Steps{{up, "a", "b"}, {"SHOT menu"}, {extendedKey('P')}}));
    EXPECT_EQ(keysOf("[UP]"), (Steps{{up}}));
}

TEST(ScriptReader, RefusesWhatItCannotReadNamingWordAndLine) {
    struct Case { const char* script; const char* inError; };
    // Lines count from 1. Key names are in capitals only, groups do not nest, and a SHOT needs a
    // name and cannot stand inside a group.
    const Case cases[] = {
        {"UP\nJUMP", "'JUMP' on line 2"},  {"CHR(256)", "'CHR(256)' on line 1"},
        {"up", "'up' on line 1"},           {"[ UP [ DOWN ] ]", "line 1"},
        {"UP ]", "line 1"},                 {"\n[ UP", "line 2"},
        {"\"open", "line 1"},               {"SHOT", "line 1"},
        {"[ SHOT x ]", "line 1"},
    };
    for (const Case& c : cases) {
        ScriptParse parsed = parseScript(c.script);
        EXPECT_FALSE(parsed.ok) << c.script;
        EXPECT_NE(parsed.error.find(c.inError), std::string::npos) << c.script << ": " << parsed.error;
    }
}

TEST(ScriptReader, KeyNamesRoundTripForTheTrace) {
    for (const char* name : {"UP", "DOWN", "LEFT", "RIGHT", "ENTER", "ESC", "BKSP", "TAB", "DEL", "INS", "HOME", "END",
                             "PGUP", "PGDN", "F1", "F10", "F11", "F12"}) {
        EXPECT_EQ(keyNameForCode(keyCodeForName(name)), name);
    }
    // A code without a name of its own is written as script text: printable ones in quotes, with
    // the quote escaped, others as CHR(n).
    EXPECT_EQ(keyNameForCode("a"), "\"a\"");
    EXPECT_EQ(keyNameForCode("\""), "\"\\\"\"");
    EXPECT_EQ(keyNameForCode("\x01"), "CHR(1)");
}

// A level start discards pending keys: only keys typed ahead with ENTER are
// pending then; keys given one by one wait for the game's own waits.
TEST(ScriptDelivery, DiscardingDropsOnlyTypedAheadKeys) {
    TempDir dir;
    // The player starts on square (2, 2), counted from 1, with way on the three squares to the
    // right.
    writeFile(dir.file("LEVEL1.KSL"), levelOf({"00000", "02333"}));
    // The brackets deliver all three keys at once. ENTER starts the level, and its start throws
    // away the two RIGHT still pending, so the player has not moved.
    runScript("[ ENTER RIGHT RIGHT ]", dir.path);
    EXPECT_EQ(tileOnSquare(2, 2), TILE_PLAYER) << "the typed-ahead moves were discarded";
    // One by one, both RIGHT arrive after the start: the player goes from column 2 to 4 and leaves
    // way behind.
    runScript("ENTER RIGHT RIGHT", dir.path);
    EXPECT_EQ(tileOnSquare(4, 2), TILE_PLAYER) << "keys one by one are each taken by a wait";
    EXPECT_EQ(tileOnSquare(2, 2), TILE_WAY);
}

TEST(ScriptTool, RefusesBadScriptsBeforeTheRun) {
    TempDir dir;
    writeFile(dir.file("bad.txt"), "DOWN\nDOWN SIDEWAYS\n");
    EXPECT_EQ(runTool("--dir " + dir.path + " " + dir.file("bad.txt")), 1);
    EXPECT_EQ(runTool("--dir " + dir.path + " " + dir.file("missing.txt")), 1);
#if !defined(_WIN32)
    EXPECT_EQ(runTool("--dir " + dir.path + " /dev/zero"), 1) << "a script without end";
#endif
    EXPECT_EQ(runTool("--clock yesterday " + dir.file("bad.txt")), 1) << "the script is read first";
    writeFile(dir.file("good.txt"), "DOWN\n");
    EXPECT_EQ(runTool("--clock yesterday " + dir.file("good.txt")), 2) << "a clock it cannot read is a usage error";
    EXPECT_FALSE(std::filesystem::exists(dir.file("PLATTE.DAT")));
#if defined(_WIN32)
    GTEST_SKIP() << "the script without end (/dev/zero) left out: Windows has no such device";
#endif
}

TEST(ScriptTool, PicturesTraceAndTextLogOfARun) {
    TempDir dir, shots;
    writeFile(dir.file("keys.txt"), "SHOT menu DOWN DOWN DOWN DOWN ENTER SHOT end\n");
    // The four DOWN and the ENTER of the script choose EXIT GAME, which brings the text screen
    // back before the second SHOT.
    std::string args = "--dir " + dir.path + " --shots " + shots.path + " --free-kb 300 --textlog " +
                       dir.file("text.log") + " --trace " + dir.file("trace.log") + " " + dir.file("keys.txt");
    EXPECT_EQ(runTool(args), 0);
    std::string menu = readFile(shots.file("menu.png")), end = readFile(shots.file("end.png"));
    // A PNG file begins with 8 bytes of signature and 8 of chunk head; width follows at byte 16
    // and height at 20. The readings below need those 24 bytes.
    ASSERT_GT(menu.size(), 24u);
    ASSERT_GT(end.size(), 24u);
    auto bigEndian = [](const std::string& png, size_t at) {
        // Without the casts a byte of 0x80 or more would be extended by its sign where char is
        // signed: 640 is 00 00 02 80, and its last byte would spoil the sum.
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(bigEndian(menu, 16), 640u);
    EXPECT_EQ(bigEndian(menu, 20), 480u) << "the graphics screen";
    EXPECT_EQ(bigEndian(end, 20), 400u) << "the text screen after EXIT GAME";

    std::string trace = readFile(dir.file("trace.log"));
    // The whole trace is compared, so the missing SHOT lines count too: taking a picture leaves no
    // entry.
    EXPECT_EQ(trace, "screen text\npause 2000\nscreen graphics\nkey DOWN\nkey DOWN\nkey DOWN\nkey DOWN\n"
                     "key ENTER\nscreen text\nexit 0\n");

    std::string log = readFile(dir.file("text.log"));
    // Two blocks: the check screen when it gave way to graphics, the cleared screen at the end.
    size_t first = log.find("----\n");
    ASSERT_NE(first, std::string::npos);
    // The search goes on behind the first mark, whose length is 5. Finding the next one at size -
    // 5 shows that it ends the log and that there is no third.
    EXPECT_EQ(log.find("----\n", first + 5), log.size() - 5);
    EXPECT_NE(log.find(" FREE MEMORY ......: OK - 300 KBYTE"), std::string::npos);
    EXPECT_NE(log.find("\xE2\x96\x84"), std::string::npos) << "code 220 as U+2584";
    EXPECT_NE(log.find("E4E4E4E4E4"), std::string::npos) << "yellow on red title cells";
    // One full row of the 80-column screen in blanks, as the cleared screen gives.
    EXPECT_NE(log.find("\n" + std::string(80, ' ') + "\n"), std::string::npos);
}

// With --pause-shots the check screen's pause takes the SHOT at the head of the
// script; without it that SHOT waits for the menu's first key wait.
TEST(ScriptTool, PauseShotsPictureTheCheckScreen) {
    TempDir dir, shots;
    // The script has no key that leaves the game; a run whose script is used up still ends with
    // status 0.
    writeFile(dir.file("keys.txt"), "SHOT first\n");
    auto heightOf = [&](const std::string& options) {
        EXPECT_EQ(runTool("--dir " + dir.path + " --shots " + shots.path + options + " " + dir.file("keys.txt")), 0);
        std::string png = readFile(shots.file("first.png"));
        // The two low bytes of the height are enough: 400 is 01 90 and 480 is 01 E0. A missing or
        // short picture gives 0, which fits neither expectation.
        return png.size() > 24 ? static_cast<unsigned char>(png[22]) << 8 | static_cast<unsigned char>(png[23]) : 0;
    };
    EXPECT_EQ(heightOf(" --pause-shots"), 400) << "the text screen of the check";
    EXPECT_EQ(heightOf(""), 480) << "the menu";
}

}  // namespace

namespace {

TEST(HeadlessClock, StartsAtTheGivenTimeAndPausesAdvanceIt) {
    HeadlessSetup setup;
    // One second before the year ends, so a pause of 2000 milliseconds has to carry through
    // minute, hour, day, month and year.
    setup.clock = "2001-12-31 23:59:59";
    ASSERT_TRUE(headlessStart(setup));
    // The date text puts the month first, unlike the setup's clock text, which starts with the
    // year.
    EXPECT_EQ(platformDateText(), "12-31-2001");
    EXPECT_EQ(platformTimeText(), "23:59:59");
    platformPause(2000);
    EXPECT_EQ(platformDateText(), "01-01-2002");
    EXPECT_EQ(platformTimeText(), "00:00:01");
    // A month out of range, a missing time, text after the time, and no date at all.
    for (const char* bad : {"2001-13-01 00:00:00", "2001-03-07", "2001-03-07 12:00:00 extra", "noon"}) {
        setup.clock = bad;
        EXPECT_FALSE(headlessStart(setup)) << bad;
    }
}

// A SHOT name that is not a plain file name never reaches the file system: the
// run is refused before it starts and nothing in the game folder changes.
TEST(ScriptTool, ShotNamesArePlainNamesInTheShotsFolderOnly) {
    const std::string level = levelOf({"00000", "02333"});
    const std::string badNames[] = {std::string("LEVEL1.KSL\0x", 12), "../LEVEL1", ".hidden", "a/b", "n\xC3\xA4me",
                                    "a*", std::string(SCRIPT_WORD_LIMIT + 1, 'a')};
    for (const std::string& name : badNames) {
        TempDir dir, shots;
        writeFile(dir.file("LEVEL1.KSL"), level);
        writeFile(shots.file("keys.txt"), "SHOT " + name + "\n");
        EXPECT_EQ(runTool("--dir " + dir.path + " --shots " + shots.path + " " + shots.file("keys.txt")), 1) << name;
        EXPECT_EQ(readFile(dir.file("LEVEL1.KSL")), level) << name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots.path), {}), 1) << name;
    }
    for (const char* good : {"menu", "a-b_c.1", "Level-2.end"}) EXPECT_TRUE(validShotName(good)) << good;

    TempDir dir;
    writeFile(dir.file("LEVEL1.KSL"), level);
    writeFile(dir.file("keys.txt"), "SHOT menu\n");
    EXPECT_EQ(runTool("--dir " + dir.path + " " + dir.file("keys.txt")), 2) << "no --shots, no pictures";
    EXPECT_FALSE(std::filesystem::exists(dir.file("menu.png")));
}

// A picture or a trace that cannot be written makes the run fail; a link in a
// picture's place is not followed.
TEST(ScriptTool, PictureOrTraceThatCannotBeWrittenEndsWithStatus1) {
    TempDir dir, shots;
    writeFile(dir.file("keys.txt"), "SHOT menu DOWN DOWN DOWN DOWN ENTER\n");
    writeFile(dir.file("target"), "kept");
    std::set<std::string> leftOut;
    std::string noLink;
    const std::string keys = " " + dir.file("keys.txt");
    if (makeSymlink(dir.file("target"), shots.file("menu.png"), noLink)) {
        EXPECT_EQ(runTool("--dir " + dir.path + " --shots " + shots.path + keys), 1);
        EXPECT_EQ(readFile(dir.file("target")), "kept");
    } else {
        leftOut.insert(noLink);
    }
    EXPECT_EQ(runTool("--dir " + dir.path + " --shots " + dir.file("missing") + keys), 1);
    const std::string said = dir.file("said.txt");
    const std::string toSaid = std::string(KESTRANO_SCRIPT_PATH) + " --dir " + dir.path + " --shots " +
                               dir.file("missing") + keys + " 2>" + said;
    EXPECT_NE(std::system(toSaid.c_str()), 0);
    EXPECT_NE(readFile(said).find(dir.file("missing") + "/menu.png"), std::string::npos) << readFile(said);
#if defined(_WIN32)
    leftOut.insert("a full device (/dev/full): Windows has none");
#else
    EXPECT_EQ(runTool("--dir " + dir.path + " --shots " + dir.path + " --trace /dev/full" + keys), 1);
    EXPECT_EQ(runTool("--dir " + dir.path + " --shots " + dir.path + " --textlog /dev/full" + keys), 1);
#endif
    EXPECT_EQ(runTool("--dir " + dir.path + " --shots " + dir.path + " --trace " + dir.file("no/trace.txt") + keys), 1);
    EXPECT_EQ(runTool("--dir " + dir.path + " --shots " + dir.path + " --trace " + dir.file("trace.txt") + keys), 0);
    skipForCasesLeftOut(leftOut);
}

TEST(ScriptReader, ARefusedWordIsShownCutTo40Characters) {
    for (const std::string& script : {std::string(100000, 'X'), "[ " + std::string(100000, 'X') + " ]",
                                      "SHOT " + std::string(100000, 'X')}) {
        ScriptParse parsed = parseScript(script);
        ASSERT_FALSE(parsed.ok);
        EXPECT_NE(parsed.error.find("'" + std::string(SCRIPT_ECHO_LENGTH, 'X') + "...'"), std::string::npos)
            << parsed.error.substr(0, 200);
        EXPECT_LT(parsed.error.size(), 160u);
    }
    ScriptParse parsed = parseScript(std::string("A\0\x01" "B", 4));
    EXPECT_NE(parsed.error.find(std::string("'A\0\x01"
                                            "B'",
                                            6)),
              std::string::npos)
        << "the bytes kept for kestrano-script to escape";
}

#if !defined(_WIN32)
// kestrano-script under a shell command line of its own (resource limits set first).
int runToolLimited(const std::string& limits, const std::string& arguments) {
    std::string command = limits + "; exec " + KESTRANO_SCRIPT_PATH + " " + arguments + " 2>/dev/null";
    return runCommandLine(command);
}
#endif

// A long script is read a step at a time: a million keys of text in quotes and as
// many named keys take a few megabytes, not a few bytes short of a gigabyte.
TEST(ScriptTool, LongScriptsRunInMemoryNearTheirOwnSize) {
    TempDir dir;
    // Closes each script by choosing EXIT GAME.
    const std::string exit = " DOWN DOWN DOWN DOWN ENTER\n";
    writeFile(dir.file("text.txt"), "\"" + std::string(1000000, 'x') + "\"" + exit);
    std::string named;
    // Gives 500000 named keys in 2000000 bytes of script, without one long word in it.
    for (int i = 0; i < 250000; ++i) named += "UP DOWN ";
    writeFile(dir.file("named.txt"), named + exit);
#if !defined(_WIN32)
    // A sanitizer build keeps freed memory aside for a while; here it may keep little.
    const std::string quarantine = "export ASAN_OPTIONS=\"$ASAN_OPTIONS:quarantine_size_mb=4\"";
#endif
    for (const char* script : {"text.txt", "named.txt"}) {
        const std::string arguments = "--dir " + dir.path + " --trace " + dir.file("trace.txt") + " " +
                                      dir.file(script);
#if defined(_WIN32)
        EXPECT_EQ(runTool(arguments), 0);
#else
        EXPECT_EQ(runToolLimited(quarantine, arguments), 0);
#endif
        // A quoted x is traced as 8 bytes with its line end, 8000000 in all. UP and DOWN take 7
        // and 9, so 250000 pairs make 4000000. Both lie above the bound, which a trace cut short
        // by much would miss.
        EXPECT_GT(readFile(dir.file("trace.txt")).size(), 3500000u) << "every key traced";
    }
#if defined(_WIN32)
    GTEST_SKIP() << "the tool's memory is not measured here (no getrusage); its run and its trace were checked";
#else
    EXPECT_LT(childPeakOverOwnKb(), TOOL_MEMORY_BOUND_KB) << "kilobytes at the most";
#endif
}

TEST(ScriptTool, RunsUnderASmallStack) {
#if defined(_WIN32)
    GTEST_SKIP() << "the stack's size is set with the shell's ulimit";
#else
    TempDir dir, shots;
    writeFile(dir.file("keys.txt"), "SHOT menu ENTER SHOT check DOWN DOWN DOWN DOWN ENTER\n");
    // ulimit counts in units of 1024 bytes, so the stack is 262144 bytes. A 640x480 picture at one
    // byte a pixel is 307200 and would not fit on it. An overflow would end the run by a signal,
    // not with status 0.
    EXPECT_EQ(runToolLimited("ulimit -s 256", "--dir " + dir.path + " --shots " + shots.path + " " + dir.file("keys.txt")),
              0);
    EXPECT_TRUE(std::filesystem::exists(shots.file("menu.png")));
#endif
}

}  // namespace
