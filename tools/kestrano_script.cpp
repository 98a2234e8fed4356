// kestrano-script: runs the real program from its start on the headless platform, driven by a key script.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "shell/program.h"

namespace {

// Exit status for a run that never starts: bad options, script, clock or folder. Once runProgram
// has returned, its own status is passed on instead.
constexpr int STATUS_REFUSED = 2;

const char* const USAGE =
    "usage: kestrano-script [--dir DIR] [--shots DIR] [--clock \"YYYY-MM-DD hh:mm:ss\"] [--free-kb N]\n"
    "                       [--textlog FILE] [--trace FILE] SCRIPT|-\n";

// An empty shots falls back to dir in main, and an empty textlog or trace means that file is not
// written.
struct Options {
    std::string dir = ".";
    std::string shots;
    std::string clock = "2001-03-07 12:00:00";
    std::uint64_t freeKb = 640;
    std::string textlog;
    std::string trace;
    std::string script;
};

bool parseKilobytes(const std::string& text, std::uint64_t& value) {
    // At most 15 digits are taken, so the largest value is 999999999999999, which fits 64 bits and
    // keeps stoull from throwing. The digit test also refuses signs and spaces, which stoull would
    // accept.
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
        else if (arg == "--free-kb" && hasValue) { if (!parseKilobytes(args[++i], options.freeKb)) return false; }
        else if (arg == "--textlog" && hasValue) options.textlog = args[++i];
        else if (arg == "--trace" && hasValue) options.trace = args[++i];
        else if (options.script.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) options.script = arg;
        else return false;
    }
    return !options.script.empty();
}

bool readScript(const std::string& name, std::string& text) {
    std::ostringstream content;
    if (name == "-") {
        content << std::cin.rdbuf();
    } else {
        std::ifstream in(name, std::ios::binary);
        if (!in) return false;
        content << in.rdbuf();
        if (in.bad()) return false;
    }
    // Copying an empty input sets the fail state of content alone, which is not checked, so an
    // empty script yields empty text and success.
    text = content.str();
    return true;
}

// A path given relative to where the tool was started, made absolute before the run changes folder.
std::string absolute(const std::string& path) {
    // An empty path means "not given" and must stay empty, since writeText skips the file on that.
    return path.empty() ? path : std::filesystem::absolute(path).string();
}

bool writeText(const std::string& path, const std::string& text) {
    if (path.empty()) return true;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string traceText() {
    std::string text;
    for (const std::string& line : headlessTrace()) text += line + "\n";
    return text;
}

int refuse(const std::string& message) {
    std::fprintf(stderr, "kestrano-script: %s\n", message.c_str());
    return STATUS_REFUSED;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(USAGE, stderr);
        return STATUS_REFUSED;
    }
    std::string text;
    if (!readScript(options.script, text)) return refuse("cannot read the script " + options.script);
    ScriptParse parsed = parseScript(text);
    if (!parsed.ok) return refuse(parsed.error);

    HeadlessSetup setup;
    setup.script = parsed.steps;
    // Paths are fixed before chdir: started in /work with --dir run --shots out, pictures go to
    // /work/out and not /work/run/out. Without --shots they go to /work/run. The script was read
    // above, so it too is found from the starting folder.
    setup.shotsDir = absolute(options.shots.empty() ? options.dir : options.shots);
    setup.clock = options.clock;
    setup.freeKb = options.freeKb;
    std::string textlog = absolute(options.textlog), trace = absolute(options.trace);
    if (!headlessStart(setup)) return refuse("the clock must read \"YYYY-MM-DD hh:mm:ss\": " + options.clock);
    if (::chdir(options.dir.c_str()) != 0) return refuse("cannot enter the folder " + options.dir);

    Program program;
    int status = runProgram(program);
    headlessFinish(status);

    // A log or picture that could not be written is only reported; the exit status stays that of
    // the program.
    if (!writeText(textlog, headlessTextLog())) std::fprintf(stderr, "kestrano-script: cannot write %s\n", textlog.c_str());
    if (!writeText(trace, traceText())) std::fprintf(stderr, "kestrano-script: cannot write %s\n", trace.c_str());
    for (const std::string& name : headlessFailedShots()) {
        std::fprintf(stderr, "kestrano-script: cannot write the picture %s.png\n", name.c_str());
    }
    return status;
}
