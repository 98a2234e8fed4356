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
#include "programs/command_line.h"
#include "programs/tool_files.h"
#include "shell/program.h"

namespace {

const CommandTable SCRIPT_TABLE = {
    .program = "kestrano-script",
    .about =
        "Runs KESTRANO without a window in DIR (default: the current folder), typing the keys of SCRIPT.\n"
        "SHOT name in the script writes the screen to name.png in the --shots DIR.",
    .options = {{.name = "--dir",
                 .value = "DIR",
                 .help = "the game's current folder, with its levels and high scores (default: the current one)"},
                {.name = "--shots",
                 .value = "DIR",
                 .help = "the folder of the SHOTs' pictures; a script with a SHOT needs it"},
                {.name = "--clock",
                 .value = "TIME",
                 .help = "the time the program's clock starts at, as \"YYYY-MM-DD hh:mm:ss\"\n(default 2001-03-07 "
                         "12:00:00); it moves on only with the program's pauses"},
                {.name = "--free-kb",
                 .value = "N",
                 .help = "the free memory the check screen shows, in kilobytes (default 640)",
                 .range = NumberRange{0, 999999999999999}},
                {.name = "--textlog", .value = "FILE", .help = "writes the text screens the program showed to FILE"},
                {.name = "--trace",
                 .value = "FILE",
                 .help = "writes the run's trace to FILE as it goes: each key, bell, pause, screen and the exit"},
                {.name = "--record",
                 .value = "FILE",
                 .help = "each game saved as a replay in FILE, as kestrano --record does"},
                {.name = "--pause-shots",
                 .help = "lets a SHOT also be taken at the program's next pause (SHOT check: the check screen)"}},
    .arguments = {{.name = "SCRIPT", .help = "the key script; - reads it from standard input"}},
};

constexpr const char* DEFAULT_CLOCK = "2001-03-07 12:00:00";
constexpr long long DEFAULT_FREE_KB = 640;

struct Options {
    std::string dir;
    std::string shots;
    std::string clock;
    std::uint64_t freeKb = 0;
    std::string textlog;
    std::string trace;
    std::string record;
    bool pauseShots = false;
    std::string script;
};

Options optionsOf(const CommandLine& line) {
    Options options;
    options.dir = line.text("--dir", ".");
    options.shots = line.text("--shots");
    options.clock = line.text("--clock", DEFAULT_CLOCK);
    options.freeKb = static_cast<std::uint64_t>(line.number("--free-kb", DEFAULT_FREE_KB));
    options.textlog = line.text("--textlog");
    options.trace = line.text("--trace");
    options.record = line.text("--record");
    options.pauseShots = line.has("--pause-shots");
    options.script = line.argument(0);
    return options;
}

// One line naming what failed; the names in it are shown escaped already.
int refuse(const std::string& message) {
    std::fprintf(stderr, "kestrano-script: %s\n", message.c_str());
    return EXIT_FAILED;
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

// The run in the game folder, its program started and ended; EXIT_FAILED when it cannot start.
int runInFolder(const Options& options, HeadlessSetup setup) {
    std::string record = absolutePath(options.record);
    if (!headlessStart(std::move(setup))) {
        return refuseCommandLine(SCRIPT_TABLE, "--clock needs a TIME as \"YYYY-MM-DD hh:mm:ss\", not " + options.clock);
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

// Runs the program in the game folder; the exit status, or EXIT_FAILED when a picture,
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

// The script's name in a message.
std::string scriptName(const std::string& script) {
    return script == "-" ? "standard input" : shownText(script);
}

}  // namespace

int main(int argc, char** argv) {
    CommandReading reading = readCommandLine(SCRIPT_TABLE, argc, argv);
    if (!reading.run) return endReading(reading);
    Options options = optionsOf(reading.line);
    HeadlessSetup setup;
    std::string why = readScript(options.script, setup.script.text);
    if (!why.empty()) return refuse("the script is not read: " + why);
    if (setup.script.text.size() > SCRIPT_SIZE_LIMIT) {
        return refuse("the script " + shownText(options.script) + " is over 16 MiB");
    }
    int shots = checkScript(setup.script);
    if (shots < 0) return refuse(scriptName(options.script) + ": " + shownText(setup.script.error));
    if (shots > 0 && options.shots.empty())
        return refuseCommandLine(SCRIPT_TABLE, "a script with SHOTs needs --shots DIR");
    setup.shotsDir = absolutePath(options.shots);
    setup.clock = options.clock;
    setup.freeKb = options.freeKb;
    setup.shotsAtPauses = options.pauseShots;
    setup.keepTrace = false;
    setup.saveShot = saveShot;
    return run(options, std::move(setup));
}
