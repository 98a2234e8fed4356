// Scratch folders and in-process runs of the program for the tests.
#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "kit/program_error.h"
#include "shell/program.h"
#include "tests/support/test_system.h"

// A name no folder has yet, tried until one is free: create_directory makes only a new folder.
TempDir::TempDir() {
    // One generator serves the whole process and is seeded once, so later folders go on in its
    // sequence and do not start it again.
    static std::mt19937_64 names{std::random_device{}()};
    std::filesystem::path folder;
    do {
        folder = std::filesystem::temp_directory_path() / ("kestrano-" + std::to_string(names() % 1000000000));
    } while (!std::filesystem::create_directory(folder));
    path = folder.string();
}

TempDir::~TempDir() {
    // With an error code remove_all does not throw on a file system error, which must not escape a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

#if defined(_WIN32)

ScratchMount::ScratchMount() : previousFolder(std::filesystem::current_path().string()) {}

ScratchMount::~ScratchMount() = default;

bool ScratchMount::mountTmpfs(const char*) {
    refusal = "Windows mounts no tmpfs";
    return false;
}

bool ScratchMount::remountReadOnly() {
    refusal = "Windows mounts no tmpfs";
    return false;
}

#else

namespace {

// Moves this process's mounts into a namespace of its own, once: mounts made
// there vanish with the process, and none reaches the rest of the system.
// True when that worked.
bool mountInOwnNamespace() {
    // The static runs the step at the first call only; later mounts reuse the namespace and the
    // remembered answer.
    static const bool own = [] {
        if (::unshare(CLONE_NEWNS) != 0) return false;
        // A new namespace may still share mount events with the old one; marking the whole tree
        // private stops new mounts from spreading back.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return own;
}

// Compares whole path parts, not characters: /tmp/ab is not inside /tmp/a, while /tmp/a counts as
// inside itself.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

// Moves the current folder out of `folder` when it lies inside, so that
// the mount on it can be taken down.
void leaveFolder(const std::string& folder, const std::string& previous) {
    std::error_code failed;
    std::filesystem::path here = std::filesystem::current_path(failed);
    // The current folder is reported with its links resolved, so `folder` must be made canonical
    // too, or a temporary folder reached through a link would not match.
    if (failed || !isInside(here, std::filesystem::canonical(folder, failed))) return;
    // The root is the fallback when the previous folder can no longer be entered.
    if (::chdir(previous.c_str()) != 0 && ::chdir("/") != 0) ADD_FAILURE() << "cannot leave " << folder;
}

std::string refusalOf(const char* what, int err) {
    return std::string("cannot ") + what + " here (" + std::strerror(err) + ")";
}

}  // namespace

ScratchMount::ScratchMount() : previousFolder(std::filesystem::current_path().string()) {}

ScratchMount::~ScratchMount() {
    if (!mounted) return;
    // The order matters: a current folder inside would keep the mount busy. The member `dir` is
    // destroyed after this body, so its folder is removed once the mount is off it.
    leaveFolder(dir.path, previousFolder);
    if (::umount(dir.path.c_str()) != 0) ::umount2(dir.path.c_str(), MNT_DETACH);
}

bool ScratchMount::mountTmpfs(const char* options) {
    // The answer is not needed: without a namespace of its own the process still tries the mount,
    // and that call decides.
    mountInOwnNamespace();
    mounted = ::mount("tmpfs", dir.path.c_str(), "tmpfs", 0, options) == 0;
    if (!mounted) refusal = refusalOf("mount a tmpfs", errno);
    return mounted;
}

bool ScratchMount::remountReadOnly() {
    // MS_REMOUNT changes the flags of the mount already there, so files a test wrote before stay
    // readable.
    if (::mount("tmpfs", dir.path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0) return true;
    refusal = refusalOf("remount read-only", errno);
    return false;
}

#endif

RunResult runScript(const std::string& script, const std::string& dir, HeadlessSetup setup,
                    const RecordTarget& record) {
    setup.script = scriptReaderOf(script);
    // EXPECT notes the failure and goes on, so a bad script fails the test without ending this
    // function.
    EXPECT_GE(checkScript(setup.script), 0) << setup.script.error;
    if (setup.shotsDir.empty()) setup.shotsDir = dir;
    // `setup` is moved from here; nothing below may read it.
    EXPECT_TRUE(headlessStart(std::move(setup)));
    RunResult result;
    {
        // The block ends the run before its results are gathered: `program` is destroyed first,
        // then `inDir` brings the former folder back.
        InFolder inDir(dir);
        Program program;
        program.record = record;
        // This runProgram works in this process; the function of the same name in program_runs.h
        // starts a child.
        result.status = runProgram(program);
        headlessFinish(result.status);
    }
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

void startGraphicsScript(const std::string& script, HeadlessSetup setup) {
    setup.script = scriptReaderOf(script);
    EXPECT_GE(checkScript(setup.script), 0) << setup.script.error;
    EXPECT_TRUE(startGraphics(std::move(setup)));
}

int runTool(const std::string& arguments) {
    std::string command = std::string(KESTRANO_SCRIPT_PATH) + " " + arguments + " 2>" + NULL_DEVICE;
    return runCommandLine(command);
}

#if !defined(_WIN32)
long childPeakOverOwnKb() {
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return children.ru_maxrss - self.ru_maxrss;
}
#endif

void writeFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps line feeds as they are on Windows, and opening this way empties a file
    // that exists.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string outputOf(const std::string& path) {
    std::string text = readFile(path);
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    }
    return lines;
}

int errorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const ProgramError& error) {
        return error.errorNumber;
    }
    return 0;
}

std::set<std::string> entriesOf(const std::string& folder) {
    std::set<std::string> names;
    // The iterator leaves out "." and ".." and does not go into subfolders.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string caseNameOf(const char* description) {
    std::string name;
    // Each run of other characters is dropped and makes the next letter a capital: "on-board 2x"
    // becomes OnBoard2x. The casts to unsigned char are needed because isalnum and toupper are
    // undefined for negative values.
    bool wordStart = true;
    for (const char* p = description; *p; ++p) {
        bool letterOrDigit = std::isalnum(static_cast<unsigned char>(*p));
        if (letterOrDigit) name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        wordStart = !letterOrDigit;
    }
    return name;
}

#if !defined(_WIN32)
namespace {
// The pipe's writing end, set only in the child of killChildWhereItStops. Elsewhere it is -1, so
// the write in stopToBeKilled fails and the process exits with 3.
int stopPipe = -1;
}  // namespace

void stopToBeKilled() {
    char byte = 's';
    if (::write(stopPipe, &byte, 1) != 1) ::_exit(3);
    // pause returns after a handled signal, hence the loop.
    for (;;) ::pause();
}

bool killChildWhereItStops(const std::function<void()>& work) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    pid_t child = ::fork();
    if (child == 0) {
        stopPipe = ends[1];
        work();
        ::_exit(4);  // it never stopped
    }
    ::close(ends[1]);
    char byte = 0;
    // This process closed its own writing end above, so a child that exits without a byte gives
    // end of file and read returns 0; with that end open the read would wait for ever.
    bool stopped = ::read(ends[0], &byte, 1) == 1;
    ::close(ends[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Both are asked: the byte shows that `work` reached its stop, the signal that the child did
    // not end by itself.
    return stopped && WIFSIGNALED(status);
}
#endif
