// The one reader of every program's command line: a table of options per program, its --help, and its refusals.
#pragma once

// A program declares what it takes as plain data, reads its arguments with it, and goes on with the reading:
//
//     const CommandTable SOLVE = {
//         .program = "kestrano-level",
//         .command = "solve",
//         .about = "the fewest arrow keys from the start to an exit",
//         .options = {{.name = "--lives", .value = "N", .help = "lives to enter with", .range = {{1, 999}}},
//                     {.name = "--dry", .help = "a flag: no value"}},
//         .arguments = {{.name = "FILE", .help = "the level file"}},
//         .rules = {{"--dry", "--lives", PairRule::Kind::EXCLUDES}},
//     };
//     CommandReading reading = readCommandLine(SOLVE, arguments);  // the arguments after the program's name
//     if (!reading.run) return endReading(reading);  // --help, --version or a refusal: told, and its status
//     int lives = reading.line.number("--lives", 1);
//     std::string file = reading.line.argument(0);
//
// A program of commands lists their tables in its own (.commands), each with its .run, and runs the one
// given: `return reading.table->run(reading.line);`.
//
// Every table answers --help (made from its rows) and --version. The words of every refusal are this
// module's, alike in every program, one line on stderr then a pointer to --help, with the status
// EXIT_USAGE. A program's own refusals later on (a value it cannot use) go through refusalText, so that
// they read the same.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The exit statuses of every program (docs/command-lines.md).
constexpr int EXIT_DONE = 0;    // done: what was asked for is done (a level wins, a replay's game was won)
constexpr int EXIT_FAILED = 1;  // a file or a level failed: cannot be read or written, is none, cannot be won
constexpr int EXIT_USAGE = 2;   // a usage error: the command line is none the program takes

// The whole numbers an option's value may be, both ends included.
struct NumberRange {
    long long low;
    long long high;
};

// One option: its name, what its value is called (words apart: that many values; "" for a flag), its
// line in --help, and for a number its range. Each option is given at most once.
struct OptionRow {
    std::string_view name;
    std::string_view value = "";
    std::string_view help = "";
    std::optional<NumberRange> range = std::nullopt;
    bool alone = false;  // given only without any other option or argument (as --help is)
};

// One argument that is no option, in its place: its name, its line in --help, and how many there are.
struct ArgumentRow {
    enum class Count { ONE, OPTIONAL, MANY };  // MANY: one or more
    std::string_view name;
    std::string_view help = "";
    Count count = Count::ONE;
};

// Two options that go together, or never do: "OPTION goes with OTHER", "OPTION takes no OTHER".
struct PairRule {
    enum class Kind { NEEDS, EXCLUDES };
    std::string_view option;
    std::string_view other;
    Kind kind;
};

struct CommandLine;

// What one program, or one command of a program, takes.
struct CommandTable {
    std::string_view program;               // "kestrano-level"
    std::string_view command = "";          // "solve", a command of the program; "" for the program itself
    std::vector<std::string_view> usage{};  // the usage's forms after the program's name; none: made from the rows
    std::string_view about = "";            // the paragraph of --help after the usage
    std::vector<OptionRow> options{};
    std::vector<ArgumentRow> arguments{};
    std::vector<PairRule> rules{};
    std::string_view notes = "";                    // the paragraph of --help after the options
    std::string_view versionNote = "";              // the lines of --version after the program and its version
    std::vector<const CommandTable*> commands{};    // a program of commands: one of these comes first
    int (*run)(const CommandLine& line) = nullptr;  // a command's run, for a program of commands
};

// The command line as read: the options given with their values, the other arguments in order.
struct CommandLine {
    std::string command;  // the command given, of a program of commands
    std::vector<std::pair<std::string, std::vector<std::string>>> given;
    std::vector<std::string> arguments;

    bool has(std::string_view option) const;
    // The option's (first) value, or `otherwise` when the option is not given.
    std::string text(std::string_view option, const std::string& otherwise = "") const;
    // A number option's value (read and in its range), or `otherwise` when it is not given.
    long long number(std::string_view option, long long otherwise = 0) const;
    // All the values of an option given with several ("--seed PACKDIR FOLDER"); none when not given.
    std::vector<std::string> values(std::string_view option) const;
    // The nth argument, or "" when there are fewer.
    std::string argument(std::size_t n) const;
};

// The outcome of a reading: go on with `line`, or end with `status` once `out` and `err` are told.
struct CommandReading {
    bool run = false;
    const CommandTable* table = nullptr;  // the table read by: the program's, or its command's
    int status = EXIT_DONE;
    std::string out;  // --help's or --version's answer, for stdout
    std::string err;  // a refusal, for stderr
    CommandLine line;
};

// Reads the arguments (after the program's name) by the table, or by the table of the command they start
// with when the table has commands.
CommandReading readCommandLine(const CommandTable& table, const std::vector<std::string>& arguments);

// As readCommandLine, from main's argc and argv.
CommandReading readCommandLine(const CommandTable& table, int argc, char** argv);

// Prints what a reading that does not run says (its answer on stdout, its refusal on stderr); its status.
int endReading(const CommandReading& reading);

// A refusal of the program's as the reader words them: "PROGRAM: WHY" (WHY shown escaped), then the
// pointer to --help.
std::string refusalText(const CommandTable& table, const std::string& why);

// Prints refusalText on stderr; EXIT_USAGE.
int refuseCommandLine(const CommandTable& table, const std::string& why);

// The --help of the table.
std::string helpText(const CommandTable& table);
