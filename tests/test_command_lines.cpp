// The command lines kestrano-script and kestrano-level refuse, each told on one line, and the escaping of that line.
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
    const char* program;  // KESTRANO_SCRIPT_PATH or KESTRANO_LEVEL_PATH
    std::vector<std::string> arguments;
    const char* line;  // the first line on standard error
};

void PrintTo(const RefusedCommandLine& row, std::ostream* out) {
    *out << row.what;
}

const char* const SCRIPT = KESTRANO_SCRIPT_PATH;
const char* const LEVEL = KESTRANO_LEVEL_PATH;

// clang-format off
const RefusedCommandLine REFUSED_COMMAND_LINES[] = {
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
    {"LevelNoCommand", LEVEL, {}, "kestrano-level: a command is missing: check, solve, render, link, verify or gallery"},
    {"LevelUnknownCommand", LEVEL, {"frob"}, "kestrano-level: unknown command frob: check, solve, render, link, verify or gallery"},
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
    {"LevelVerifyTwoFiles", LEVEL, {"verify", "a", "b"}, "kestrano-level: unexpected argument b"},
    {"LevelGalleryWithoutOut", LEVEL, {"gallery", "A"}, "kestrano-level: the OUT is missing"},
    {"LevelHelpWithMore", LEVEL, {"--help", "check"}, "kestrano-level: --help takes no other argument"},
    {"LevelVersionTwice", LEVEL, {"--version", "--version"}, "kestrano-level: --version is given twice"},
    {"LevelOddBytesEscaped", LEVEL, {"fr\x1B[31mob\xFF"}, "kestrano-level: unknown command fr\\x1B[31mob\\xFF: check, solve, render, link, verify or gallery"},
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
    ProgramRun run = runProgram(row.program, row.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(firstLine(run.err), row.line);
    std::string rest = run.err.substr(std::min(run.err.size(), firstLine(run.err).size() + 1));
    std::string tool = std::string(row.line).substr(0, std::string(row.line).find(':'));
    EXPECT_EQ(rest.rfind("Try '" + tool, 0), 0u) << run.err;
    EXPECT_NE(rest.find(" --help' for more.\n"), std::string::npos) << run.err;
}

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
    for (std::size_t start = 0, length = 1; length <= 4; ++length) {
        std::size_t end = texts.size();
        for (std::size_t i = start; i < end; ++i) {
            for (char c : alphabet) texts.push_back(texts[i] + c);
        }
        start = end;
    }
    for (const std::string& text : texts) {
        std::string shown = shownText(text);
        EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) << shown;
        EXPECT_EQ(readBack(shown), text) << shown;
    }
    EXPECT_EQ(shownText("C:\\users\\root\\LEVEL1.KSL"), "C:\\users\\root\\LEVEL1.KSL");
    EXPECT_EQ(shownText("\\\x01"), "\\\\\\x01");     // a backslash, then the byte 1
    EXPECT_EQ(shownText("\\\\x01"), "\\\\\\\\x01");  // two backslashes, then the text x01
}

}  // namespace
