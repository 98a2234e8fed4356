// Every program's command lines: each refusal told on one line with its status, the answers to --help and
// --version, and the escaping of that line.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "kit/shown_text.h"
#include "tests/support/program_runs.h"
#include "tests/support/test_system.h"

namespace {

struct RefusedCommandLine {
    const char* what;
    const char* program;  // a program's path; "" where this system's build has none
    std::vector<std::string> arguments;
    const char* line;  // the first line on standard error
    int status = 2;    // 2 a usage error, then a pointer to --help; 1 a file that failed, the line alone
};

void PrintTo(const RefusedCommandLine& row, std::ostream* out) {
    *out << row.what;
}

const char* const SCRIPT = KESTRANO_SCRIPT_PATH;
const char* const LEVEL = KESTRANO_LEVEL_PATH;
const char* const GAME = KESTRANO_GAME_PATH;
const char* const ICON = KESTRANO_ICON_PATH;
const char* const FACTS = KESTRANO_FACTS_PATH;
const char* const LAUNCHER = KESTRANO_LAUNCHER_PATH;  // the desktop start on Linux; kestrano.exe is it on Windows
#if defined(_WIN32)
const char* const GAME_ON_LINUX = "";
const char* const GAME_ON_WINDOWS = KESTRANO_GAME_PATH;
#else
const char* const GAME_ON_LINUX = KESTRANO_GAME_PATH;
const char* const GAME_ON_WINDOWS = "";
#endif

// clang-format off
const RefusedCommandLine REFUSED_COMMAND_LINES[] = {
    {"GameRecordWithoutValue", GAME, {"--record"}, "kestrano: --record needs a FILE"},
    {"GamePaceZero", GAME, {"--replay", "R", "--pace", "0"}, "kestrano: --pace needs a value from 1 to 5000"},
    {"GamePaceTooSlow", GAME, {"--replay", "R", "--pace=5001"}, "kestrano: --pace needs a value from 1 to 5000"},
    {"GamePaceNoNumber", GAME, {"--replay", "R", "--pace", "fast"}, "kestrano: --pace needs a value from 1 to 5000"},
    {"GamePaceWithoutReplay", GAME, {"--pace", "50"}, "kestrano: --pace goes with --replay"},
    {"GameReplayAndRecord", GAME, {"--replay", "R", "--record", "F"}, "kestrano: --replay takes no --record"},
    {"GameReplayAndRecordings", GAME, {"--recordings", "D", "--replay", "R"}, "kestrano: --replay takes no --recordings"},
    {"GameRecordTwice", GAME, {"--record", "A", "--record", "B"}, "kestrano: --record is given twice"},
    {"GameVersionTwice", GAME, {"--version", "--version"}, "kestrano: --version is given twice"},
    {"GameHelpWithMore", GAME, {"--help", "--version"}, "kestrano: --help takes no other argument"},
    {"GameUnknownOption", GAME, {"--bogus"}, "kestrano: unknown option --bogus"},
    {"GameShortOption", GAME, {"-h"}, "kestrano: unknown option -h"},
    {"GameLevelFile", GAME, {"LEVEL1.KSL"}, "kestrano: unexpected argument LEVEL1.KSL"},
    {"LauncherUnknownOption", LAUNCHER, {"--bogus"}, "kestrano-launch: unknown option --bogus"},
    {"LauncherPaceWithoutReplay", LAUNCHER, {"--pace", "50"}, "kestrano-launch: --pace goes with --replay"},
    {"LauncherPlayBesideWatch", LAUNCHER, {"--watch", "R", "--play", "A"}, "kestrano-launch: --play takes no other argument"},
    {"LauncherWatchMissing", LAUNCHER, {"--watch", "./GAME-000099.KSR"}, "kestrano-launch: ./GAME-000099.KSR: no such file", 1},
    {"GameReplayMissing", GAME, {"--replay", "./no-such-replay.ksr"}, "kestrano: ./no-such-replay.ksr: no such file", 1},
    {"GameSeedWithoutFolder", GAME_ON_LINUX, {"--seed", "PACK"}, "kestrano: --seed needs PACKDIR and FOLDER"},
    {"GameSeedWithMore", GAME_ON_LINUX, {"--seed", "PACK", "FOLDER", "MORE"}, "kestrano: --seed takes no other argument"},
    {"GameSeedAndRecord", GAME_ON_LINUX, {"--record", "F", "--seed", "PACK", "FOLDER"}, "kestrano: --seed takes no other argument"},
    {"GameSeedFromAFile", GAME_ON_LINUX, {"--seed", KESTRANO_SOURCE_DIR "/LICENSE", "FOLDER"},
     "kestrano: the level pack " KESTRANO_SOURCE_DIR "/LICENSE is not a folder", 1},
    {"GamePlayWithoutValue", GAME_ON_WINDOWS, {"--play"}, "kestrano: --play needs a FILE.KSL"},
    {"GamePlayTwoFiles", GAME_ON_WINDOWS, {"--play", "A.KSL", "B.KSL"}, "kestrano: --play takes no other argument"},
    {"GameWhereWithMore", GAME_ON_WINDOWS, {"--where", "--record", "F"}, "kestrano: --where takes no other argument"},
    {"IconUnknownSize", ICON, {"33", "out.png"}, "kestrano-icon: the SIZE needs a value of 32, 64, 128, 192, 256, 512 or ico"},
    {"IconWithoutOut", ICON, {"ico"}, "kestrano-icon: the OUT is missing"},
    {"IconMaskableIco", ICON, {"--maskable", "ico", "out.ico"}, "kestrano-icon: --maskable takes a SIZE, not ico"},
    {"IconUnknownOption", ICON, {"--bogus", "32", "out.png"}, "kestrano-icon: unknown option --bogus"},
    {"FactsArgument", FACTS, {"out.json"}, "kestrano-page-facts: unexpected argument out.json"},
    {"FactsUnknownOption", FACTS, {"--bogus"}, "kestrano-page-facts: unknown option --bogus"},
    {"ScriptMissingScript", SCRIPT, {"no-such-script.txt"},
     "kestrano-script: the script is not read: no-such-script.txt: no such file", 1},
    {"ScriptUnknownWordNamesTheScript", SCRIPT, {KESTRANO_SOURCE_DIR "/LICENSE"},
     "kestrano-script: " KESTRANO_SOURCE_DIR "/LICENSE: unknown word 'MIT' on line 1", 1},
    {"LevelVerifyMissing", LEVEL, {"verify", "no-such-replay.ksr"}, "kestrano-level: no-such-replay.ksr: no such file", 1},
    {"LevelSolveMissing", LEVEL, {"solve", "no-such-level.ksl"}, "kestrano-level: no-such-level.ksl: no such file", 1},
    {"ScriptNegativeFreeKb", SCRIPT, {"--free-kb", "-5", "keys.txt"},
     "kestrano-script: --free-kb needs a value from 0 to 999999999999999"},
    {"ScriptEmptyFreeKb", SCRIPT, {"--free-kb", "", "keys.txt"},
     "kestrano-script: --free-kb needs a value from 0 to 999999999999999"},
    {"ScriptSixteenDigitFreeKb", SCRIPT, {"--free-kb=1000000000000000", "keys.txt"},
     "kestrano-script: --free-kb needs a value from 0 to 999999999999999"},
    {"ScriptTwoScripts", SCRIPT, {"a.txt", "b.txt"}, "kestrano-script: unexpected argument b.txt"},
    {"ScriptNoScript", SCRIPT, {}, "kestrano-script: the SCRIPT is missing"},
    {"ScriptOnlyOptions", SCRIPT, {"--pause-shots"}, "kestrano-script: the SCRIPT is missing"},
    {"ScriptFlagWithAValue", SCRIPT, {"--pause-shots=yes", "-"}, "kestrano-script: --pause-shots takes no value"},
    {"ScriptFlagTwice", SCRIPT, {"--pause-shots", "--pause-shots", "-"}, "kestrano-script: --pause-shots is given twice"},
    {"ScriptDirWithoutValue", SCRIPT, {"--dir"}, "kestrano-script: --dir needs a DIR"},
    {"ScriptTraceWithoutValue", SCRIPT, {"keys.txt", "--trace"}, "kestrano-script: --trace needs a FILE"},
    {"ScriptClockWithoutValue", SCRIPT, {"-", "--clock"}, "kestrano-script: --clock needs a TIME"},
    {"ScriptUnknownOption", SCRIPT, {"--bogus", "keys.txt"}, "kestrano-script: unknown option --bogus"},
    {"ScriptUnknownShortOption", SCRIPT, {"-x", "keys.txt"}, "kestrano-script: unknown option -x"},
    {"ScriptHelpWithMore", SCRIPT, {"--help", "keys.txt"}, "kestrano-script: --help takes no other argument"},
    {"ScriptOddBytesEscaped", SCRIPT, {"a\x01\xE9\\", "b\x1B[31m"},
     "kestrano-script: unexpected argument b\\x1B[31m"},
    {"LevelNoCommand", LEVEL, {}, "kestrano-level: a command is missing: check, solve, render, link, set, verify, best or gallery"},
    {"LevelEndOfOptionsAlone", LEVEL, {"--"}, "kestrano-level: a command is missing: check, solve, render, link, set, verify, best or gallery"},
    {"LevelUnknownCommand", LEVEL, {"frob"}, "kestrano-level: unknown command frob: check, solve, render, link, set, verify, best or gallery"},
    {"LevelCheckWithoutFile", LEVEL, {"check"}, "kestrano-level: the FILE is missing"},
    {"LevelCheckTakesNoLives", LEVEL, {"check", "--lives", "2", "f"}, "kestrano-level: unknown option --lives"},
    {"LevelSolveWithoutFile", LEVEL, {"solve"}, "kestrano-level: the FILE is missing"},
    {"LevelSolveTwoFiles", LEVEL, {"solve", "A", "B"}, "kestrano-level: unexpected argument B"},
    {"LevelSolveNoLives", LEVEL, {"solve", "A", "--lives", "0"}, "kestrano-level: --lives needs a value from 1 to 999"},
    {"LevelSolveLivesWithoutValue", LEVEL, {"solve", "A", "--lives"}, "kestrano-level: --lives needs a value from 1 to 999"},
    {"LevelSolveLivesNegative", LEVEL, {"solve", "A", "--lives=-5"}, "kestrano-level: --lives needs a value from 1 to 999"},
    {"LevelSolveLivesTwice", LEVEL, {"solve", "A", "--lives", "2", "--lives", "3"}, "kestrano-level: --lives is given twice"},
    {"LevelSolveTooManyCharges", LEVEL, {"solve", "A", "--swim", "1000"}, "kestrano-level: --swim needs a value from 0 to 999"},
    {"LevelSolveUnknownOption", LEVEL, {"solve", "A", "--colour", "3"}, "kestrano-level: unknown option --colour"},
    {"LevelRenderWithoutPicture", LEVEL, {"render", "A"}, "kestrano-level: the OUT.png is missing"},
    {"LevelRenderThreeArguments", LEVEL, {"render", "A", "b.png", "c"}, "kestrano-level: unexpected argument c"},
    {"LevelLinkWithoutFile", LEVEL, {"link"}, "kestrano-level: the FILE is missing"},
    {"LevelLinkTwoFiles", LEVEL, {"link", "A", "B"}, "kestrano-level: unexpected argument B"},
    {"LevelLinkMovesWithoutValue", LEVEL, {"link", "A", "--moves"}, "kestrano-level: --moves needs a FILE"},
    {"LevelLinkBaseWithAFragment", LEVEL, {"link", "A", "--base", "https://x.org/#top"},
     "kestrano-level: --base takes the page's address, without a \"#\""},
    {"LevelLinkBaseWithABlank", LEVEL, {"link", "A", "--base", "a b"},
     "kestrano-level: --base takes an address without blanks"},
    {"LevelLinkBaseOfAScript", LEVEL, {"link", "A", "--base", "JavaScript:alert(1)//"},
     "kestrano-level: --base takes an http or https address, or a relative one"},
    {"LevelBestBaseOfData", LEVEL, {"best", "A", "B", "--base", "data:text/html,x"},
     "kestrano-level: --base takes an http or https address, or a relative one"},
    {"LevelGallerySiteOfAScript", LEVEL, {"gallery", "A", "B", "--site", "javascript:alert(1)"},
     "kestrano-level: --site takes an http or https address, or a relative one"},
    {"LevelGallerySiteWithABlank", LEVEL, {"gallery", "A", "B", "--site", "a b"},
     "kestrano-level: --site takes an address without blanks"},
    {"LevelVerifyTwoFiles", LEVEL, {"verify", "a", "b"}, "kestrano-level: unexpected argument b"},
    {"LevelGalleryWithoutOut", LEVEL, {"gallery", "A"}, "kestrano-level: the OUT is missing"},
    {"LevelHelpWithMore", LEVEL, {"--help", "check"}, "kestrano-level: --help takes no other argument"},
    {"LevelVersionTwice", LEVEL, {"--version", "--version"}, "kestrano-level: --version is given twice"},
    {"LevelOddBytesEscaped", LEVEL, {"fr\x1B[31mob\xFF"}, "kestrano-level: unknown command fr\\x1B[31mob\\xFF: check, solve, render, link, set, verify, best or gallery"},
};
// clang-format on

class RefusedCommandLines : public ::testing::TestWithParam<RefusedCommandLine> {};

TEST_P(RefusedCommandLines, SayWhatIsWrongOnOneLineThenPointToHelp) {
    const RefusedCommandLine& row = GetParam();
#if defined(_WIN32)
    for (const std::string& argument : row.arguments) {
        if (!isUtf8(argument)) GTEST_SKIP() << "a Windows command line holds characters, and these bytes are no UTF-8";
    }
#endif
    if (!*row.program) GTEST_SKIP() << "this system's build has no such program, or not this option";
    ProgramRun run = runProgram(row.program, row.arguments);
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(firstLine(run.err), row.line);
    std::string rest = run.err.substr(std::min(run.err.size(), firstLine(run.err).size() + 1));
    std::string tool = std::string(row.line).substr(0, std::string(row.line).find(':'));
    if (row.status == 2) {
        EXPECT_EQ(rest.rfind("Try '" + tool, 0), 0u) << run.err;
        EXPECT_NE(rest.find(" --help' for more.\n"), std::string::npos) << run.err;
    } else {
        EXPECT_EQ(rest, "") << "a file that fails is told on one line";
    }
}

// --help and --version of every program: the usage or the program and its version on stdout, status 0.
TEST(CommandLineAnswers, EveryProgramAnswersHelpAndVersion) {
    struct Program {
        const char* path;
        const char* name;
    };
    const Program programs[] = {{GAME, "kestrano"},
                                {SCRIPT, "kestrano-script"},
                                {LEVEL, "kestrano-level"},
                                {ICON, "kestrano-icon"},
                                {FACTS, "kestrano-page-facts"}};
    for (const Program& program : programs) {
        if (!*program.path) continue;
        ProgramRun help = runProgram(program.path, {"--help"});
        EXPECT_EQ(help.status, 0) << program.name;
        std::string usage = std::string("usage: ") + program.name;
        EXPECT_EQ(firstLine(help.out).substr(0, usage.size() + 1),
                  firstLine(help.out).size() > usage.size() ? usage + " " : usage)
            << help.out;
        EXPECT_EQ(help.err, "") << program.name;
        ProgramRun version = runProgram(program.path, {"--version"});
        EXPECT_EQ(version.status, 0) << program.name;
        EXPECT_EQ(firstLine(version.out).rfind(std::string(program.name) + " ", 0), 0u) << version.out;
        EXPECT_EQ(version.err, "") << program.name;
    }
    ProgramRun command = runProgram(LEVEL, {"solve", "--help"});
    EXPECT_EQ(firstLine(command.out), "usage: kestrano-level solve [--lives N] [--swim N] FILE") << command.out;
}

// `what` becomes the case's name unchanged, so it must consist of letters, digits or underscores
// and differ in each row.
INSTANTIATE_TEST_SUITE_P(Tools, RefusedCommandLines, ::testing::ValuesIn(REFUSED_COMMAND_LINES),
                         [](const ::testing::TestParamInfo<RefusedCommandLine>& info) { return info.param.what; });

// A script of garbage: the refused word is named with its bytes escaped, never written to the terminal as they are.
TEST(ScriptMessages, AGarbageScriptIsNamedEscaped) {
#if defined(_WIN32)
    GTEST_SKIP() << "the garbage comes through a pipe of the build machine's shell";
#endif
    ProgramRun run = runProgram("/bin/sh", {"-c", std::string("printf '\\377\\376\\033\\001x' | ") + SCRIPT + " -"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kestrano-script: standard input: unknown word '\\xFF\\xFE\\x1B\\x01x' on line 1\n");
}

// A shown text read back: "\\\\" a backslash, "\\xNN" the byte NN, any other character itself.
std::string readBack(const std::string& shown) {
    std::string bytes;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The pair must be tried first: two backslashes and x01 mean a backslash and the text x01,
        // not a backslash and the byte 1.
        if (shown.compare(i, 2, "\\\\") == 0) {
            bytes += '\\';
            i += 1;
        } else if (shown.compare(i, 2, "\\x") == 0 && i + 3 < shown.size()) {
            bytes += static_cast<char>(std::stoi(shown.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            bytes += shown[i];
        }
    }
    return bytes;
}

// Every text of up to four bytes from those that meet in an escape shows as printable ASCII and reads
// back as its bytes; a Windows path keeps its single backslashes.
TEST(ShownText, EveryTextReadsBackAsItsBytesAndAPathKeepsItsBackslashes) {
    const std::string alphabet = {'\\', 'x', '4', 'a', '\x01', '\xE9'};
    std::vector<std::string> texts = {""};
    // Each round adds one character to the texts of the round before, which lie from `start` up to
    // `end`. `end` is taken before the list grows, or the loop would run on into its own
    // additions. The result is 1 + 6 + 36 + 216 + 1296 = 1555 texts.
    for (std::size_t start = 0, length = 1; length <= 4; ++length) {
        std::size_t end = texts.size();
        for (std::size_t i = start; i < end; ++i) {
            for (char c : alphabet) texts.push_back(texts[i] + c);
        }
        start = end;
    }
    for (const std::string& text : texts) {
        std::string shown = shownText(text);
        // A byte above 7F fails whether char is signed or not: it is then either negative or too
        // large.
        EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) << shown;
        EXPECT_EQ(readBack(shown), text) << shown;
    }
    // No backslash here stands before an x, another backslash or an escaped byte, so each reads
    // back as itself without being doubled.
    EXPECT_EQ(shownText("C:\\users\\root\\LEVEL1.KSL"), "C:\\users\\root\\LEVEL1.KSL");
    // With a single backslash the result would be two backslashes and x01, which reads back as a
    // backslash and the text x01.
    EXPECT_EQ(shownText("\\\x01"), "\\\\\\x01");     // a backslash, then the byte 1
    EXPECT_EQ(shownText("\\\\x01"), "\\\\\\\\x01");  // two backslashes, then the text x01
}

}  // namespace
