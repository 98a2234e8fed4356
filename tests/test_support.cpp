// Scratch folders and in-process runs of the program for the tests.
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/program.h"

// mkdtemp writes the unique letters over the six X in place, so it needs a string it may change.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrano-XXXXXX").string();
    path = mkdtemp(pattern.data());
}

// With an error_code remove_all reports trouble there instead of throwing, which in a destructor
// would end the program.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// The order matters: the platform starts before the program runs, and headlessFinish gets the
// status before the trace is collected. The current folder belongs to the whole process, so it is
// put back for the next test.
RunResult runScript(const std::string& script, const std::string& dir, HeadlessSetup setup) {
    setup.script = scriptReaderOf(script);
    EXPECT_GE(checkScript(setup.script), 0) << setup.script.error;
    // Must precede the move of setup below.
    if (setup.shotsDir.empty()) setup.shotsDir = dir;
    EXPECT_TRUE(headlessStart(std::move(setup)));
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    Program program;
    RunResult result;
    result.status = runProgram(program);
    headlessFinish(result.status);
    std::filesystem::current_path(previous);
    result.trace = headlessTrace();
    result.textLog = headlessTextLog();
    result.bells = headlessBellCount();
    return result;
}

void startHeadlessScript(const std::string& script, HeadlessSetup setup) {
    setup.script = scriptReaderOf(script);
    EXPECT_GE(checkScript(setup.script), 0) << setup.script.error;
    EXPECT_TRUE(headlessStart(std::move(setup)));
}

// std::system returns a wait status, not the exit code, so the code is unpacked from it. A command
// ended by a signal gives -1.
int runTool(const std::string& arguments) {
    std::string command = std::string(KESTRANO_SCRIPT_PATH) + " " + arguments + " 2>/dev/null";
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

int pixelAt(int x, int y) {
    return surfaceGetPixel(screenState().surface, x, y);
}
