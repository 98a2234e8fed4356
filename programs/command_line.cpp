// The command-line reader: CLI11 splits the arguments into options and their values; the tables' rules and the words
// of every refusal are ours.
#include "programs/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "kit/shown_text.h"

namespace {

// The --help and --version every table answers.
const OptionRow HELP_ROW = {.name = "--help", .help = "prints this help and ends", .alone = true};
const OptionRow VERSION_ROW = {.name = "--version", .help = "prints the program's version and ends", .alone = true};

// The number a text writes in decimal, or nothing.
std::optional<long long> numberOf(const std::string& text) {
    std::size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
    if (digits == 0 || digits > 18 || text.find_first_not_of("0123456789", text.size() - digits) != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// The words of a text, split at blanks: a value's names ("PACKDIR FOLDER").
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The table's options with the two every table answers.
std::vector<OptionRow> rowsOf(const CommandTable& table) {
    std::vector<OptionRow> rows = table.options;
    rows.push_back(HELP_ROW);
    rows.push_back(VERSION_ROW);
    return rows;
}

// "kestrano-level solve": the program, and the command when the table is one.
std::string nameOf(const CommandTable& table) {
    std::string name(table.program);
    return table.command.empty() ? name : name + " " + std::string(table.command);
}

// An option as the arguments give it: its name, and its value when written "--name=value".
std::string_view optionPart(std::string_view argument) {
    return argument.substr(0, argument.find('='));
}

// An option, not a value such as "-" (standard input) or "-5".
bool isOptionLike(std::string_view argument) {
    return argument.size() > 1 && argument[0] == '-' && !numberOf(std::string(argument));
}

// The first refusal of the arguments' options as written (before any "--"): an option the table lacks, one
// given twice, a flag given a value; "" when none.
std::string writtenFault(const std::vector<OptionRow>& rows, const std::vector<std::string>& arguments) {
    std::vector<std::string_view> seen;
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        if (!isOptionLike(argument)) continue;
        std::string_view name = optionPart(argument);
        auto row = std::find_if(rows.begin(), rows.end(), [&](const OptionRow& r) { return r.name == name; });
        if (row == rows.end()) return "unknown option " + std::string(name);
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) return std::string(name) + " is given twice";
        if (row->value.empty() && name.size() < argument.size()) return std::string(name) + " takes no value";
        seen.push_back(name);
    }
    return "";
}

// What the option needs when its value is missing or cannot be used.
std::string needsWords(const OptionRow& row) {
    std::string name(row.name);
    if (row.range) {
        return name + " needs a value from " + std::to_string(row.range->low) + " to " +
               std::to_string(row.range->high);
    }
    std::vector<std::string> words = wordsOf(row.value);
    if (words.size() == 1) return name + " needs a " + words[0];
    std::string all;
    for (std::size_t i = 0; i < words.size(); ++i)
        all += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
    return name + " needs " + all;
}

// Why the option's values cannot be used, or "".
std::string valueFault(const OptionRow& row, const std::vector<std::string>& values) {
    if (row.value.empty()) return "";
    if (values.size() < wordsOf(row.value).size()) return needsWords(row);
    if (!row.range) return "";
    std::optional<long long> number = numberOf(values[0]);
    if (!number || *number < row.range->low || *number > row.range->high) return needsWords(row);
    return "";
}

// The arguments that are no options against the table's rows; "" when they fit.
std::string argumentsFault(const CommandTable& table, const std::vector<std::string>& arguments) {
    std::size_t needed = 0;
    bool many = false;
    for (const ArgumentRow& row : table.arguments) {
        if (row.count != ArgumentRow::Count::OPTIONAL) ++needed;
        many = many || row.count == ArgumentRow::Count::MANY;
    }
    if (arguments.size() < needed) return "the " + std::string(table.arguments[arguments.size()].name) + " is missing";
    std::size_t most = table.arguments.size();
    if (!many && arguments.size() > most) return "unexpected argument " + arguments[most];
    return "";
}

// The first of the table's rules between two options that the line breaks; "" when it keeps them all.
std::string rulesFault(const CommandTable& table, const CommandLine& line) {
    for (const PairRule& rule : table.rules) {
        bool both = line.has(rule.option) && line.has(rule.other);
        std::string option(rule.option), other(rule.other);
        if (rule.kind == PairRule::Kind::NEEDS && line.has(rule.option) && !both) return option + " goes with " + other;
        if (rule.kind == PairRule::Kind::EXCLUDES && both) return option + " takes no " + other;
    }
    return "";
}

// An option given alone is refused beside anything else.
std::string aloneFault(const std::vector<OptionRow>& rows, const CommandLine& line) {
    for (const OptionRow& row : rows) {
        bool others = line.given.size() > 1 || !line.arguments.empty();
        if (row.alone && line.has(row.name) && others) return std::string(row.name) + " takes no other argument";
    }
    return "";
}

// The rows as CLI11's options, each option's values gathered into its own list of `values`.
std::vector<CLI::Option*> optionsOf(CLI::App& app, const std::vector<OptionRow>& rows,
                                    std::vector<std::vector<std::string>>& values) {
    values.assign(rows.size(), {});
    std::vector<CLI::Option*> options;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string name(rows[i].name);
        int count = static_cast<int>(wordsOf(rows[i].value).size());
        options.push_back(count == 0 ? app.add_flag(name)
                                     : app.add_option(name, values[i])
                                           ->expected(0, count)
                                           ->allow_extra_args(false)
                                           ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll));
    }
    return options;
}

// The options CLI11 found with their values, and the other arguments in order; "" or what is wrong.
std::string splitArguments(const std::vector<OptionRow>& rows, const std::vector<std::string>& arguments,
                           CommandLine& line) {
    CLI::App app;
    app.allow_extras(true);
    app.set_help_flag();
    std::vector<std::vector<std::string>> values;
    std::vector<CLI::Option*> options = optionsOf(app, rows, values);
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // as CLI11 takes them
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return "the command line cannot be read: " + std::string(error.what());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (options[i]->count() == 0) continue;
        std::vector<std::string> given;
        std::copy_if(values[i].begin(), values[i].end(), std::back_inserter(given), [](auto& v) { return !v.empty(); });
        line.given.emplace_back(std::string(rows[i].name), given);
    }
    bool ended = false;  // past the first "--", which CLI11 leaves among the arguments
    for (const std::string& argument : app.remaining()) {
        if (argument == "--" && !ended) ended = true;
        else line.arguments.push_back(argument);
    }
    return "";
}

// Reads the arguments by one table that has no commands; the refusal, or "".
std::string readByTable(const CommandTable& table, const std::vector<std::string>& arguments, CommandLine& line) {
    std::vector<OptionRow> rows = rowsOf(table);
    std::string fault = writtenFault(rows, arguments);
    if (fault.empty()) fault = splitArguments(rows, arguments, line);
    if (fault.empty()) fault = aloneFault(rows, line);
    if (!fault.empty() || line.has("--help") || line.has("--version")) return fault;
    for (const OptionRow& row : rows) {
        if (line.has(row.name) && fault.empty()) fault = valueFault(row, line.values(row.name));
    }
    if (fault.empty()) fault = argumentsFault(table, line.arguments);
    if (fault.empty()) fault = rulesFault(table, line);
    return fault;
}

std::string commandList(const CommandTable& table) {
    std::string list;
    for (std::size_t i = 0; i < table.commands.size(); ++i) {
        bool last = i + 1 == table.commands.size();
        list += std::string(i == 0 ? "" : last ? " or " : ", ") + std::string(table.commands[i]->command);
    }
    return list;
}

// The table of the command the arguments start with, or the refusal.
const CommandTable* commandOf(const CommandTable& table, const std::string& word, std::string& fault) {
    for (const CommandTable* command : table.commands) {
        if (command->command == word) return command;
    }
    fault = "unknown command " + word + ": " + commandList(table);
    return nullptr;
}

CommandReading refused(const CommandTable& table, const std::string& why) {
    CommandReading reading;
    reading.table = &table;
    reading.status = EXIT_USAGE;
    reading.err = refusalText(table, why);
    return reading;
}

// --help or --version asked for: the answer.
CommandReading answered(const CommandTable& table, const CommandLine& line) {
    CommandReading reading;
    reading.table = &table;
    reading.out = line.has("--help")
                      ? helpText(table)
                      : std::string(table.program) + " " + KESTRANO_VERSION + "\n" + std::string(table.versionNote);
    return reading;
}

CommandReading readOne(const CommandTable& table, const std::vector<std::string>& arguments) {
    CommandReading reading;
    reading.table = &table;
    std::string fault = readByTable(table, arguments, reading.line);
    if (!fault.empty()) return refused(table, fault);
    if (reading.line.has("--help") || reading.line.has("--version")) return answered(table, reading.line);
    reading.run = true;
    return reading;
}

}  // namespace

bool CommandLine::has(std::string_view option) const {
    return std::any_of(given.begin(), given.end(), [&](const auto& pair) { return pair.first == option; });
}

std::vector<std::string> CommandLine::values(std::string_view option) const {
    for (const auto& [name, values] : given) {
        if (name == option) return values;
    }
    return {};
}

std::string CommandLine::text(std::string_view option, const std::string& otherwise) const {
    std::vector<std::string> all = values(option);
    return all.empty() ? otherwise : all[0];
}

long long CommandLine::number(std::string_view option, long long otherwise) const {
    std::optional<long long> value = numberOf(text(option));
    return has(option) && value ? *value : otherwise;
}

std::string CommandLine::argument(std::size_t n) const {
    return n < arguments.size() ? arguments[n] : "";
}

CommandReading readCommandLine(const CommandTable& table, const std::vector<std::string>& arguments) {
    if (table.commands.empty()) return readOne(table, arguments);
    if (!arguments.empty() && isOptionLike(arguments[0])) {
        CommandReading reading = readOne(table, arguments);
        // The program's own table runs nothing: what it reads without refusing ("--" alone) is no command.
        return reading.run ? refused(table, "a command is missing: " + commandList(table)) : reading;
    }
    if (arguments.empty()) return refused(table, "a command is missing: " + commandList(table));
    std::string fault;
    const CommandTable* command = commandOf(table, arguments[0], fault);
    if (!command) return refused(table, fault);
    CommandReading reading = readOne(*command, std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    reading.line.command = arguments[0];
    return reading;
}

CommandReading readCommandLine(const CommandTable& table, int argc, char** argv) {
    return readCommandLine(table, std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

int endReading(const CommandReading& reading) {
    std::fputs(reading.out.c_str(), stdout);
    std::fputs(reading.err.c_str(), stderr);
    return reading.status;
}

std::string refusalText(const CommandTable& table, const std::string& why) {
    return std::string(table.program) + ": " + shownText(why) + "\nTry '" + nameOf(table) + " --help' for more.\n";
}

int refuseCommandLine(const CommandTable& table, const std::string& why) {
    std::fputs(refusalText(table, why).c_str(), stderr);
    return EXIT_USAGE;
}

namespace {

constexpr std::size_t HELP_COLUMN = 24;   // where the lines of --help's lists start their words
constexpr std::size_t USAGE_WIDTH = 100;  // the usage's lines at most

// "NAME  words", the words' further lines under the first; a name too wide for its column gets a line of its own.
std::string listed(const std::string& name, std::string_view words) {
    std::string text = name, indent(HELP_COLUMN, ' ');
    text += name.size() + 2 > HELP_COLUMN ? "\n" + indent : std::string(HELP_COLUMN - name.size(), ' ');
    for (char c : words) text += c == '\n' ? "\n" + indent : std::string(1, c);
    return text + "\n";
}

std::string optionTitle(const OptionRow& row) {
    return row.value.empty() ? std::string(row.name) : std::string(row.name) + " " + std::string(row.value);
}

std::string argumentTitle(const ArgumentRow& row) {
    std::string name(row.name);
    if (row.count == ArgumentRow::Count::MANY) return name + "...";
    return row.count == ArgumentRow::Count::OPTIONAL ? "[" + name + "]" : name;
}

// The usage's form made from the rows: each option in brackets, then the arguments; long forms go on over
// lines of their own, under the first.
std::string madeForm(const CommandTable& table) {
    std::vector<std::string> pieces;
    for (const OptionRow& row : table.options) pieces.push_back("[" + optionTitle(row) + "]");
    for (const ArgumentRow& row : table.arguments) pieces.push_back(argumentTitle(row));
    std::string form, indent(std::string("usage: ").size() + nameOf(table).size() + 1, ' ');
    std::size_t lineStart = 0;
    for (const std::string& piece : pieces) {
        if (form.size() - lineStart + piece.size() + indent.size() > USAGE_WIDTH) {
            form += "\n" + indent;
            lineStart = form.size();
        } else if (!form.empty()) {
            form += " ";
        }
        form += piece;
    }
    return form;
}

std::vector<std::string> formsOf(const CommandTable& table) {
    std::vector<std::string> forms;
    for (std::string_view form : table.usage) forms.push_back(nameOf(table) + " " + std::string(form));
    std::string made = madeForm(table);
    if (table.usage.empty() && table.commands.empty())
        forms.push_back(nameOf(table) + (made.empty() ? "" : " ") + made);
    for (const CommandTable* command : table.commands) {
        for (const std::string& form : formsOf(*command)) forms.push_back(form);
    }
    return forms;
}

std::string usageText(const CommandTable& table) {
    std::vector<std::string> forms = formsOf(table);
    forms.push_back(nameOf(table) + " --help | --version");
    std::string text;
    for (std::size_t i = 0; i < forms.size(); ++i) text += (i == 0 ? "usage: " : "       ") + forms[i] + "\n";
    return text;
}

std::string paragraph(std::string_view text) {
    if (text.empty()) return "";
    return "\n" + std::string(text) + (text.back() == '\n' ? "" : "\n");
}

}  // namespace

std::string helpText(const CommandTable& table) {
    std::string text = usageText(table) + paragraph(table.about), list;
    for (const CommandTable* command : table.commands) list += listed(std::string(command->command), command->about);
    for (const ArgumentRow& row : table.arguments) {
        if (!row.help.empty()) list += listed(std::string(row.name), row.help);
    }
    for (const OptionRow& row : rowsOf(table)) list += listed(optionTitle(row), row.help);
    return text + "\n" + list + paragraph(table.notes);
}
