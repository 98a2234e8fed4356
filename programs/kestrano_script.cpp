// kestrano-script: runs the real program from its start on the headless platform, driven by a key script.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/files_faults.h"
#include "kit/shown_text.h"
#include "platform/headless/headless.h"
#include "platform/headless/run_files.h"
#include "programs/standard_options.h"
#include "programs/tool_files.h"
#include "shell/program.h"

namespace {

constexpr int STATUS_REFUSED = 2;

const char* const USAGE =
    "usage: kestrano-script [--dir DIR] [--shots DIR] [--clock \"YYYY-MM-DD hh:mm:ss\"] [--free-kb N]\n"
    "                       [--textlog FILE] [--trace FILE] [--record FILE] [--pause-shots] SCRIPT|-\n"
    "       kestrano-script --help | --version\n"
    "\n"
    "Runs KESTRANO without a window in DIR (default: the current folder), typing the keys of SCRIPT\n"
    "(- reads it from stdin). SHOT name in the script writes the screen to name.png in the --shots DIR.\n"
    "--record FILE saves each game as a replay in FILE, as kestrano --record does.\n";

struct Options {
    std::string dir = ".";
    std::string shots;
    std::string clock = "2001-03-07 12:00:00";
    std::string freeKbText = "640";  // --free-kb as given, read into freeKb
    std::uint64_t freeKb = 0;
    std::string textlog;
    std::string trace;
    std::string record;
    bool pauseShots = false;
    std::string script;
};

bool parseKilobytes(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 15) return false;
    value = std::stoull(text);
    return true;
}

// The options that take a value, and what the usage calls it.
struct ValueOption {
    const char* name;
    std::string Options::*field;
    const char* value;
};

const ValueOption VALUE_OPTIONS[] = {
    {"--dir", &Options::dir, "DIR"},
    {"--shots", &Options::shots, "DIR"},
    {"--clock", &Options::clock, "\"YYYY-MM-DD hh:mm:ss\""},
    {"--free-kb", &Options::freeKbText, "N"},
    {"--textlog", &Options::textlog, "FILE"},
    {"--trace", &Options::trace, "FILE"},
    {"--record", &Options::record, "FILE"},
};

const ValueOption* valueOption(const std::string& arg) {
    for (const ValueOption& option : VALUE_OPTIONS) {
        if (arg == option.name) return &option;
    }
    return nullptr;
}

// What is wrong with the one argument at i (which may take the next as its value), or nothing.
std::optional<std::string> parseArgument(const std::vector<std::string>& args, size_t& i, Options& options) {
    const std::string& arg = args[i];
    if (const ValueOption* option = valueOption(arg)) {
        if (i + 1 == args.size()) return std::string(option->name) + " needs " + option->value;
        options.*option->field = args[++i];
    } else if (arg == "--pause-shots") {
        options.pauseShots = true;
    } else if (arg == "--help" || arg == "--version") {
        return arg + " takes no other argument";
    } else if (arg != "-" && arg.rfind("--", 0) == 0) {
        return "unknown option '" + arg + "'";
    } else if (!options.script.empty()) {
        return "one SCRIPT only, but '" + options.script + "' and '" + arg + "' are given";
    } else {
        options.script = arg;
    }
    return std::nullopt;
}

// The options, or what is wrong with the command line.
std::optional<std::string> parseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        if (std::optional<std::string> wrong = parseArgument(args, i, options)) return wrong;
    }
    if (options.script.empty()) return std::string("the SCRIPT is missing (- reads it from stdin)");
    if (!parseKilobytes(options.freeKbText, options.freeKb)) {
        return "--free-kb takes a whole number of kilobytes (at most 15 digits), not '" + options.freeKbText + "'";
    }
    return std::nullopt;
}

// One line naming what is refused; the names in it are shown escaped already.
int refuse(const std::string& message) {
    std::fprintf(stderr, "kestrano-script: %s\n", message.c_str());
    return STATUS_REFUSED;
}

// The script: standard input for "-", else the file as written, read through the file module as the
// game reads its files (a regular file or refused, never a wait), a little past the limit at most.
// "" when read, else why not.
std::string readScript(const std::string& name, std::string& text) {
    if (name == "-") return readScriptFile(name, text) ? "" : "standard input cannot be read";
    std::optional<FileHead> head;
    std::string why = fileStepFailure([&] { head = readFileHeadExactly(name, SCRIPT_SIZE_LIMIT + 1); });
    if (why.empty() && !head) why = shownText(name) + ": no such file";
    if (head) text = std::move(head->bytes);
    return why;
}

// Opens the trace, which the run fills as it goes; no file when none is asked for. "" or why not.
std::string openTrace(const std::string& path, std::FILE*& file) {
    file = nullptr;
    if (path.empty()) return "";
    return fileStepFailure([&] { file = openOutputExactly(path); });
}

// Writes the text log at the end of the run; nothing when none is asked for. "" or why not.
std::string saveTextLog(const std::string& path) {
    if (path.empty()) return "";
    return fileStepFailure([&] { writeFileExactly(path, headlessTextLog()); });
}

// A SHOT's picture in the shots folder, saved through the file module: a regular file or none yet
// under its name, never a link to elsewhere. "" or why not.
std::string saveShot(const std::string& path, const RgbImage& picture) {
    std::string why = savePngFile(path, picture, LinkRule::REFUSED);
    return why.empty() ? "" : "the picture is not written: " + why;
}

// The run in the game folder, its program started and ended; STATUS_REFUSED when it cannot start.
int runInFolder(const Options& options, HeadlessSetup setup) {
    std::string record = absolutePath(options.record);
    if (!headlessStart(std::move(setup))) {
        return refuse("the clock must read \"YYYY-MM-DD hh:mm:ss\": " + shownText(options.clock));
    }
    if (::chdir(options.dir.c_str()) != 0) {
        return refuse("cannot enter the folder " + describeFileFault(ProgramError{0, {options.dir, errno, ""}}));
    }
    std::unique_ptr<Program> program = std::make_unique<Program>();
    program->record = RecordTarget{record, "", KESTRANO_VERSION};
    int status = runProgram(*program);
    headlessFinish(status);
    return status;
}

// Runs the program in the game folder; the exit status, or STATUS_REFUSED when a picture,
// the trace or the text log could not be written.
int run(const Options& options, HeadlessSetup setup) {
    std::string textlog = absolutePath(options.textlog), trace = absolutePath(options.trace);
    std::string why = openTrace(trace, setup.traceFile);
    if (!why.empty()) return refuse("the trace is not written: " + why);
    std::FILE* traceFile = setup.traceFile;
    int status = runInFolder(options, std::move(setup));
    for (const std::string& failure : headlessFailedShots()) status = refuse(failure);  // names escaped by saveShot
    if (!closeTraceFile(traceFile)) {
        status = refuse("the trace is not written: " + shownText(trace) + ": " + std::strerror(errno));
    }
    why = saveTextLog(textlog);
    if (!why.empty()) status = refuse("the text log is not written: " + why);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (answerStandardOption(argc, argv, "kestrano-script", USAGE)) return 0;
    Options options;
    if (std::optional<std::string> wrong = parseOptions(argc, argv, options)) {
        refuse(shownText(*wrong));
        std::fputs(USAGE, stderr);
        return STATUS_REFUSED;
    }
    HeadlessSetup setup;
    std::string why = readScript(options.script, setup.script.text);
    if (!why.empty()) return refuse("the script is not read: " + why);
    if (setup.script.text.size() > SCRIPT_SIZE_LIMIT) {
        return refuse("the script " + shownText(options.script) + " is over 16 MiB");
    }
    int shots = checkScript(setup.script);
    if (shots < 0) return refuse(shownText(setup.script.error));
    if (shots > 0 && options.shots.empty()) return refuse("a script with SHOTs needs --shots DIR");
    setup.shotsDir = absolutePath(options.shots);
    setup.clock = options.clock;
    setup.freeKb = options.freeKb;
    setup.shotsAtPauses = options.pauseShots;
    setup.keepTrace = false;
    setup.saveShot = saveShot;
    return run(options, std::move(setup));
}
