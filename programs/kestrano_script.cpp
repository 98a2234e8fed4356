// kestrano-script: runs the real program from its start on the headless platform, driven by a key script.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/run_files.h"
#include "programs/standard_options.h"
#include "shell/program.h"

namespace {

constexpr int STATUS_REFUSED = 2;

const char* const USAGE =
    "usage: kestrano-script [--dir DIR] [--shots DIR] [--clock \"YYYY-MM-DD hh:mm:ss\"] [--free-kb N]\n"
    "                       [--textlog FILE] [--trace FILE] [--pause-shots] SCRIPT|-\n"
    "       kestrano-script --help | --version\n"
    "\n"
    "Runs KESTRANO without a window in DIR (default: the current folder), typing the keys of SCRIPT\n"
    "(- reads it from stdin). SHOT name in the script writes the screen to name.png in the --shots DIR.\n";

struct Options {
    std::string dir = ".";
    std::string shots;
    std::string clock = "2001-03-07 12:00:00";
    std::uint64_t freeKb = 640;
    std::string textlog;
    std::string trace;
    bool pauseShots = false;
    std::string script;
};

bool parseKilobytes(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 15) return false;
    value = std::stoull(text);
    return true;
}

bool parseOptions(int argc, char** argv, Options& options) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size();
        if (arg == "--dir" && hasValue) options.dir = args[++i];
        else if (arg == "--shots" && hasValue) options.shots = args[++i];
        else if (arg == "--clock" && hasValue) options.clock = args[++i];
        else if (arg == "--free-kb" && hasValue) {
            if (!parseKilobytes(args[++i], options.freeKb)) return false;
        } else if (arg == "--textlog" && hasValue) options.textlog = args[++i];
        else if (arg == "--trace" && hasValue) options.trace = args[++i];
        else if (arg == "--pause-shots") options.pauseShots = true;
        else if (options.script.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) options.script = arg;
        else return false;
    }
    return !options.script.empty();
}

int refuse(const std::string& message) {
    std::fprintf(stderr, "kestrano-script: %s\n", message.c_str());
    return STATUS_REFUSED;
}

// Runs the program in the game folder; the exit status, or STATUS_REFUSED when a picture,
// the trace or the text log could not be written.
int run(const Options& options, HeadlessSetup setup) {
    std::string textlog = absolutePath(options.textlog), trace = absolutePath(options.trace);
    if (!openTraceFile(trace, setup.traceFile)) return refuse("cannot write " + trace);
    std::FILE* traceFile = setup.traceFile;
    if (!headlessStart(std::move(setup))) {
        closeTraceFile(traceFile);
        return refuse("the clock must read \"YYYY-MM-DD hh:mm:ss\": " + options.clock);
    }
    if (::chdir(options.dir.c_str()) != 0) {
        closeTraceFile(traceFile);
        return refuse("cannot enter the folder " + options.dir);
    }
    std::unique_ptr<Program> program = std::make_unique<Program>();
    int status = runProgram(*program);
    headlessFinish(status);

    std::string shots = absolutePath(options.shots);
    for (const std::string& name : headlessFailedShots()) {
        status = refuse("cannot write the picture " + shots + "/" + name + ".png");
    }
    if (!closeTraceFile(traceFile)) status = refuse("cannot write " + trace);
    if (!writeTextFile(textlog, headlessTextLog())) status = refuse("cannot write " + textlog);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (answerStandardOption(argc, argv, "kestrano-script", USAGE)) return 0;
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return STATUS_REFUSED;
    }
    HeadlessSetup setup;
    if (!readScriptFile(options.script, setup.script.text)) return refuse("cannot read the script " + options.script);
    if (setup.script.text.size() > SCRIPT_SIZE_LIMIT) return refuse("the script " + options.script + " is over 16 MiB");
    int shots = checkScript(setup.script);
    if (shots < 0) return refuse(setup.script.error);
    if (shots > 0 && options.shots.empty()) return refuse("a script with SHOTs needs --shots DIR");
    setup.shotsDir = absolutePath(options.shots);
    setup.clock = options.clock;
    setup.freeKb = options.freeKb;
    setup.shotsAtPauses = options.pauseShots;
    setup.keepTrace = false;
    return run(options, std::move(setup));
}
