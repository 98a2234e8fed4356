// Runs of the built programs with their outputs kept, for the tests of their command lines and messages.
#include "tests/support/program_runs.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/test_support.h"
#include "tests/support/test_system.h"

#if defined(_WIN32)
// After the program's headers: windows.h defines DELETE, one of the PC keys' names.
#include <windows.h>
#endif

namespace {

// A file that cannot be opened reads as "". The bytes are taken in binary, so on Windows the
// carriage returns are still there for linesOf to judge.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

#if defined(_WIN32)

namespace {

// A program's text output with its lines ending in a line feed alone, as on Linux.
std::string linesOf(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a carriage return directly before a line feed is dropped, and one that stands
        // elsewhere is kept: CR CR LF becomes CR LF.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    }
    return lines;
}

// A file the started program writes one of its outputs into (or reads its input from: NUL).
HANDLE inheritedFile(const std::string& path, DWORD access, DWORD disposition) {
    // The TRUE makes the handle inheritable; without it the started program could not use it as
    // one of its standard handles.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // Going through u8string has the path read as UTF-8 and not in the system's code page.
    std::wstring wide = std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
    return CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// Windows has no user nobody to become: a test that needs one asks runningAsRoot first.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments, RunAs as) {
    TempDir folder;
    std::string out = folder.file("out"), err = folder.file("err");
    HANDLE input = inheritedFile("NUL", GENERIC_READ, OPEN_EXISTING);
    HANDLE outFile = inheritedFile(out, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE errFile = inheritedFile(err, GENERIC_WRITE, CREATE_ALWAYS);
    std::vector<std::string> command = arguments;
    command.insert(command.begin(), program);
    void* process = startWindowsProgram(command, input, outFile, errFile);
    // These are this process's own handles; a started child holds its inherited ones, so closing
    // here does not cut its output.
    for (HANDLE handle : {input, outFile, errFile}) CloseHandle(handle);
    ProgramRun run;
    // The outputs are read only after this wait, when the program can write no more. A program
    // that did not start gives -1 here.
    run.status = exitOfWindowsProgram(process, static_cast<unsigned>(as.stopAfterSeconds));
    run.out = linesOf(contentOf(out));
    run.err = linesOf(contentOf(err));
    return run;
}

StderrCapture::StderrCapture() {
    path = (std::filesystem::temp_directory_path() / ("kestrano-stderr-" + std::to_string(processId()))).string();
    int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, 0600);
    // What was buffered before the capture must go to the real standard error, so it is flushed
    // before descriptor 2 is switched.
    std::fflush(stderr);
    saved = _dup(2);
    _dup2(fd, 2);
    _close(fd);
}

StderrCapture::~StderrCapture() {
    taken();
}

std::string StderrCapture::taken() {
    // A negative `saved` means standard error was already given back, so the destructor's call
    // after a test's own does nothing.
    if (saved < 0) return "";
    // This flush must come while descriptor 2 still leads to the file, or the last buffered text
    // would miss the capture.
    std::fflush(stderr);
    _dup2(saved, 2);
    _close(saved);
    saved = -1;
    std::string said = contentOf(path);
    std::remove(path.c_str());
    return said;
}

bool runningAsRoot() {
    return false;
}

#else

namespace {

// Serves as both the group and the user number.
constexpr uid_t NOBODY = 65534;

// In the child: standard input from /dev/null, the two outputs into their files, the user and the
// alarm, then the program.
[[noreturn]] void execWithOutputs(const std::string& program, std::vector<std::string> arguments,
                                  const std::string& out, const std::string& err, RunAs as) {
    int in = ::open("/dev/null", O_RDONLY);
    // The files are opened before the user changes: the folder from mkdtemp is open to its owner
    // alone, and nobody could not create them there.
    int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || outFd < 0 || errFd < 0) std::_Exit(127);
    ::dup2(in, 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    // The user goes last, because after setuid the process may no longer change its groups. When
    // this process is not root the whole step is passed over.
    if (as.nobody && ::getuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) {
        // 126 marks a failed change of user, 127 a failed open or start. _Exit leaves out the exit
        // handlers and stdio buffers copied from the parent.
        std::_Exit(126);
    }
    ::alarm(static_cast<unsigned>(as.stopAfterSeconds));
    // The alarm just set stays pending through execv, so it also bounds the program that takes
    // over this process.
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    // Reached only when execv fails, since on success it does not return.
    std::_Exit(127);
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments, RunAs as) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrano-run-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` and makes a folder of that name, so runs side by
    // side do not share output files.
    std::string folder = ::mkdtemp(pattern.data());
    std::string out = folder + "/out", err = folder + "/err";
    ProgramRun run;
    pid_t child = ::fork();
    if (child == 0) execWithOutputs(program, arguments, out, err, as);
    int raw = 0;
    // The status stays -1 when fork fails or a signal, such as the alarm's, ends the child; an
    // exit with 3 gives 3.
    if (child > 0 && ::waitpid(child, &raw, 0) == child && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    run.out = contentOf(out);
    run.err = contentOf(err);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}

StderrCapture::StderrCapture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrano-stderr-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    // Copied only now, because mkstemp has written the real name into `pattern`.
    path = pattern;
    std::fflush(stderr);
    saved = ::dup(2);
    ::dup2(fd, 2);
    ::close(fd);
}

StderrCapture::~StderrCapture() {
    taken();
}

std::string StderrCapture::taken() {
    if (saved < 0) return "";
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    saved = -1;
    std::string said = contentOf(path);
    ::unlink(path.c_str());
    return said;
}

bool runningAsRoot() {
    return ::getuid() == 0;
}

#endif

std::string firstLine(const std::string& text) {
    // Without a line feed, find gives npos and substr returns the whole text.
    return text.substr(0, text.find('\n'));
}
