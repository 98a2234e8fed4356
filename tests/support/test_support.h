// Helpers for the tests: a scratch folder, and whole runs of the program on the headless platform.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "replay/recorder.h"
#include "tests/support/graphics_fixture.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// A tmpfs mounted on a fresh scratch folder, for tests of a full or a
// read-only medium. The mount is always undone when this ends, whatever the
// test did: the current folder is first moved out of it when it lies inside,
// then the mount is taken down, detached lazily when it is still busy. Where
// the system allows, the test process mounts in a namespace of its own, so
// that even a test that crashes leaves no mount behind.
struct ScratchMount {
    TempDir dir;
    bool mounted = false;
    std::string refusal;  // why the last mount failed, for GTEST_SKIP

    ScratchMount();
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    // Mounts a tmpfs with these options ("size=64k") on the folder; false
    // when the system does not permit it.
    bool mountTmpfs(const char* options);
    // Makes the mounted file system read-only; false when not permitted.
    bool remountReadOnly();
    std::string file(const std::string& name) const { return dir.file(name); }

private:
    std::string previousFolder;
};

// Runs in a folder for as long as it lives: the current folder is that one,
// and the one before comes back at its end, also when a test fails half way.
struct InFolder {
    std::filesystem::path previous = std::filesystem::current_path();
    explicit InFolder(const std::string& folder) { std::filesystem::current_path(folder); }
    ~InFolder() { std::filesystem::current_path(previous); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
};

struct RunResult {
    int status = -1;
    std::vector<std::string> trace;
    std::string textLog;
    int bells = 0;
};

// Runs the whole program in this process, in folder `dir`, with the keys of
// `script` (the script runner's words), its games recorded where `record`
// says. The headless platform keeps the final screen for inspection until the
// next run. Fails the test on a bad script.
RunResult runScript(const std::string& script, const std::string& dir, HeadlessSetup setup = {},
                    const RecordTarget& record = {});

// Starts the headless platform on the keys of `script` (the script runner's
// words). Fails the test on a bad script.
void startHeadlessScript(const std::string& script, HeadlessSetup setup = {});

// The same, then the graphics screen, black (the shared graphics fixture).
void startGraphicsScript(const std::string& script, HeadlessSetup setup = {});

// A test on the black graphics screen of a fresh headless run without keys.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(startGraphics()); }
};

// Runs the real kestrano-script with the arguments (a shell command line, its
// stderr dropped); gives its exit status.
int runTool(const std::string& arguments);

// How far the largest peak of memory among the children this process waited
// for (the tools it ran) rose over this process's own peak, in kilobytes. A
// child's peak counts the pages it shared with this process before it started
// the tool, so the bound is over this process's own peak. POSIX only.
#if !defined(_WIN32)
long childPeakOverOwnKb();
#endif

// A tool run on a huge input keeps this little memory of its own at the most.
constexpr long TOOL_MEMORY_BOUND_KB = 64 * 1024;

// Writes a file of the given bytes.
void writeFile(const std::string& path, const std::string& bytes);

// The whole content of a file ("" when missing).
std::string readFile(const std::string& path);

// A program's output written to a file, as text: its lines ending in a line feed (on Windows a program
// writes a carriage return before each).
std::string outputOf(const std::string& path);

// The error number (a ProgramError's) an operation raises; 0 when it succeeds.
int errorOf(const std::function<void()>& operation);

// The names in a folder, of entries of any kind.
std::set<std::string> entriesOf(const std::string& folder);

// A case's description as a test name: "a skull must be gone around" is ASkullMustBeGoneAround.
std::string caseNameOf(const char* description);

// The name generator of a parametrised suite whose cases have their description in `what`.
template <typename Case>
std::string caseNameFromWhat(const ::testing::TestParamInfo<Case>& info) {
    return caseNameOf(std::string(info.param.what).c_str());
}

// Runs `work` in a child process and kills it with SIGKILL once it calls
// stopToBeKilled(); true when it was killed so. A child that ends without the
// call is no kill. POSIX only: on Windows killChildTestWhereItStops
// (test_system.h) runs a test of this program as the child.
#if !defined(_WIN32)
bool killChildWhereItStops(const std::function<void()>& work);
#endif

// In the child of killChildWhereItStops or killChildTestWhereItStops: tells
// the parent, then waits to be killed.
[[noreturn]] void stopToBeKilled();
