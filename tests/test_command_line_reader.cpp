// The command-line reader by itself: how it splits options, values and arguments, what it refuses, and the help it
// makes from a table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "programs/command_line.h"

namespace {

// A launcher's kind of table: values, a flag, a number, options that go alone, files, and rules.
const CommandTable LAUNCHER = {
    .program = "launch",
    .about = "starts the game",
    .options = {{.name = "--watch", .value = "FILE", .help = "watches a recording"},
                {.name = "--pace", .value = "MS", .help = "a move every MS", .range = NumberRange{1, 5000}},
                {.name = "--quiet", .help = "says nothing"},
                {.name = "--seed", .value = "PACK FOLDER", .help = "seeds FOLDER", .alone = true}},
    .arguments = {{.name = "LEVEL", .help = "a level to play", .count = ArgumentRow::Count::OPTIONAL}},
    .rules = {{"--pace", "--watch", PairRule::Kind::NEEDS}, {"--watch", "--quiet", PairRule::Kind::EXCLUDES}},
};

struct ReadingCase {
    const char* what;
    std::vector<std::string> arguments;
    const char* refusal;                   // the first line on stderr; "" when the command line runs
    std::vector<std::string> levels = {};  // the arguments read, when it runs
};

void PrintTo(const ReadingCase& c, std::ostream* out) {
    *out << c.what;
}

// clang-format off
const ReadingCase CASES[] = {
    {"Nothing", {}, ""},
    {"AValueAfterItsOption", {"--watch", "R.KSR", "--pace", "50"}, ""},
    {"AValueAfterAnEqualsSign", {"--watch=R.KSR", "--pace=50"}, ""},
    {"AnArgument", {"MINE.KSL", "--quiet"}, "", {"MINE.KSL"}},
    {"StandardInputIsAnArgument", {"-"}, "", {"-"}},
    {"AfterTwoDashesAllAreArguments", {"--", "--help"}, "", {"--help"}},
    {"TwoDashesOnceOnly", {"--", "--"}, "", {"--"}},
    {"ANegativeNumberIsAValue", {"--watch", "R", "--pace", "-3"}, "launch: --pace needs a value from 1 to 5000"},
    {"ANumberPastItsRange", {"--watch", "R", "--pace", "5001"}, "launch: --pace needs a value from 1 to 5000"},
    {"ANumberWithATail", {"--watch", "R", "--pace", "50ms"}, "launch: --pace needs a value from 1 to 5000"},
    {"AHugeNumber", {"--watch", "R", "--pace", "99999999999999999999999"}, "launch: --pace needs a value from 1 to 5000"},
    {"AValueMissingAtTheEnd", {"--watch"}, "launch: --watch needs a FILE"},
    {"AnOptionIsNoValue", {"--watch", "--quiet"}, "launch: --watch needs a FILE"},
    {"AnEmptyValue", {"--watch="}, "launch: --watch needs a FILE"},
    {"TwoValuesOneMissing", {"--seed", "PACK"}, "launch: --seed needs PACK and FOLDER"},
    {"AFlagWithAValue", {"--quiet=yes"}, "launch: --quiet takes no value"},
    {"AFlagTwice", {"--quiet", "--quiet"}, "launch: --quiet is given twice"},
    {"AnOptionTwiceOnceWithEquals", {"--watch", "A", "--watch=B"}, "launch: --watch is given twice"},
    {"AnUnknownOption", {"--bogus", "x"}, "launch: unknown option --bogus"},
    {"AnUnknownOptionWithEquals", {"--bogus=1"}, "launch: unknown option --bogus"},
    {"AShortOption", {"-q"}, "launch: unknown option -q"},
    {"TheFirstFaultInItsPlace", {"--quiet", "--quiet", "--bogus"}, "launch: --quiet is given twice"},
    {"AValueWithADashIsAnOption", {"--watch", "-R.KSR"}, "launch: unknown option -R.KSR"},
    {"OneArgumentTooMany", {"A.KSL", "B.KSL"}, "launch: unexpected argument B.KSL"},
    {"AnOptionThatGoesAlone", {"--seed", "P", "F", "--quiet"}, "launch: --seed takes no other argument"},
    {"AnOptionThatGoesAloneAndAnArgument", {"--seed", "P", "F", "X"}, "launch: --seed takes no other argument"},
    {"HelpWithMore", {"--help", "A.KSL"}, "launch: --help takes no other argument"},
    {"VersionTwice", {"--version", "--version"}, "launch: --version is given twice"},
    {"AnOptionWithoutTheOneItNeeds", {"--pace", "50"}, "launch: --pace goes with --watch"},
    {"TwoOptionsThatNeverGoTogether", {"--watch", "R", "--quiet"}, "launch: --watch takes no --quiet"},
    {"AnOddByteIsShownEscaped", {"--b\x1B[31m"}, "launch: unknown option --b\\x1B[31m"},
};
// clang-format on

class ReaderCases : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReaderCases, ReadOrRefuseOnOneLine) {
    const ReadingCase& c = GetParam();
    CommandReading reading = readCommandLine(LAUNCHER, c.arguments);
    if (!*c.refusal) {
        EXPECT_TRUE(reading.run) << reading.err;
        EXPECT_EQ(reading.line.arguments, c.levels);
        return;
    }
    EXPECT_FALSE(reading.run);
    EXPECT_EQ(reading.status, EXIT_USAGE);
    EXPECT_EQ(reading.out, "");
    EXPECT_EQ(reading.err, std::string(c.refusal) + "\nTry 'launch --help' for more.\n");
}

INSTANTIATE_TEST_SUITE_P(Reader, ReaderCases, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ReadingCase>& info) { return info.param.what; });

TEST(Reader, GivesTheValuesAsWritten) {
    CommandReading reading = readCommandLine(LAUNCHER, {"--pace=0050", "--watch=-R.KSR"});
    ASSERT_TRUE(reading.run) << reading.err;
    EXPECT_EQ(reading.line.number("--pace"), 50);
    EXPECT_EQ(reading.line.text("--watch"), "-R.KSR") << "a value after \"=\" may start with a dash";
    EXPECT_FALSE(reading.line.has("--quiet"));
    EXPECT_EQ(reading.line.text("--quiet", "no"), "no");
    EXPECT_EQ(reading.line.number("--seed", 7), 7);
    reading = readCommandLine(LAUNCHER, {"--seed", "PACK", "FOLDER"});
    ASSERT_TRUE(reading.run) << reading.err;
    EXPECT_EQ(reading.line.values("--seed"), (std::vector<std::string>{"PACK", "FOLDER"}));
}

// --help lists every row of the table, with the usage made from them; --version the program and the release.
TEST(Reader, MakesHelpFromTheTable) {
    CommandReading help = readCommandLine(LAUNCHER, {"--help"});
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.status, EXIT_DONE);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.substr(0, help.out.find('\n')),
              "usage: launch [--watch FILE] [--pace MS] [--quiet] [--seed PACK FOLDER] [LEVEL]");
    for (const char* row : {"\nLEVEL ", "\n--watch FILE ", "\n--pace MS ", "\n--quiet ", "\n--seed PACK FOLDER ",
                            "\n--help ", "\n--version "}) {
        EXPECT_NE(help.out.find(row), std::string::npos) << row << " in\n" << help.out;
    }
    EXPECT_NE(help.out.find("\nstarts the game\n"), std::string::npos) << help.out;
    CommandReading version = readCommandLine(LAUNCHER, {"--version"});
    EXPECT_EQ(version.out.rfind("launch ", 0), 0u) << version.out;
    EXPECT_EQ(version.status, EXIT_DONE);
}

// A program of commands: the command comes first, and each has its own table and help.
TEST(Reader, ReadsACommandByItsOwnTable) {
    static const CommandTable ONE = {.program = "tool", .command = "one", .about = "does one thing"};
    static const CommandTable TOOL = {.program = "tool", .commands = {&ONE}};
    CommandReading reading = readCommandLine(TOOL, {"one"});
    EXPECT_TRUE(reading.run);
    EXPECT_EQ(reading.table, &ONE);
    EXPECT_EQ(readCommandLine(TOOL, {"two"}).err, "tool: unknown command two: one\nTry 'tool --help' for more.\n");
    for (const std::vector<std::string>& none : {std::vector<std::string>{}, {"--"}}) {
        CommandReading missing = readCommandLine(TOOL, none);
        EXPECT_FALSE(missing.run);
        EXPECT_EQ(missing.err, "tool: a command is missing: one\nTry 'tool --help' for more.\n");
    }
    EXPECT_EQ(readCommandLine(TOOL, {"one", "x"}).err,
              "tool: unexpected argument x\nTry 'tool one --help' for more.\n");
    std::string help = readCommandLine(TOOL, {"--help"}).out;
    EXPECT_EQ(help.substr(0, help.find('\n')), "usage: tool one");
    EXPECT_NE(help.find("\none "), std::string::npos) << help;
}

}  // namespace
