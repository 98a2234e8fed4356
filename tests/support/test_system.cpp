// The tests' calls to the system, once for POSIX and once for Windows.
#include "tests/support/test_system.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

bool foldersIgnoreLetterCase() {
    // The folder is probed once per process and the answer kept for later calls.
    static const bool ignored = [] {
        std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("kestrano-case-" + std::to_string(processId()));
        std::filesystem::create_directory(folder);
        // The unnamed stream closes at the end of this statement, so the file is on disk before
        // "A" is looked for.
        std::ofstream(folder / "a") << "a";
        bool same = std::filesystem::exists(folder / "A");
        std::filesystem::remove_all(folder);
        return same;
    }();
    return ignored;
}

// Judges the bit patterns of the lead byte and of those after it, not the character they spell.
// For E2 82 AC the lead gives length 3 and both others begin with the bits 10, so the text passes;
// an empty text passes too.
bool isUtf8(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        // Length 0 is a byte that cannot begin a character, such as a lone 0x80; the second test
        // catches a character cut off by the end of the text, before the loop reads past it.
        if (length == 0 || i + length > bytes.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

void skipForCasesLeftOut(const std::set<std::string>& reasons) {
    // With no reasons the test is not marked as skipped.
    if (reasons.empty()) return;
    std::string all;
    for (const std::string& reason : reasons) all += (all.empty() ? "" : "; ") + reason;
    // GTEST_SKIP returns from this function only, so the lines after the call in the test still
    // run.
    GTEST_SKIP() << "cases left out: " << all;
}

#if defined(_WIN32)

namespace {

std::wstring wideOf(const std::string& utf8) {
    // The bytes are taken as UTF-8 whatever the system's code page is.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

const char* const NULL_DEVICE = "NUL";

bool makeFifo(const std::string&, std::string& why) {
    why = "Windows has no FIFOs in a folder";
    return false;
}

// Wine answers the call but makes no link, so the link is looked for after.
bool makeSymlink(const std::string& target, const std::string& link, std::string& why) {
    DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    // CreateSymbolicLinkW takes the link first and the target second, the reverse of this
    // function. The attributes asked for are the link's own, so a link whose target is missing
    // still counts as made.
    bool made = CreateSymbolicLinkW(wideOf(link).c_str(), wideOf(target).c_str(), flags) &&
                GetFileAttributesW(wideOf(link).c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!made) why = "this Windows makes no symbolic links (Wine answers the call but makes none)";
    return made;
}

int exitStatusOf(int systemResult) {
    // On Windows std::system already gives the command's exit status, with nothing to unpack.
    return systemResult;
}

long processId() {
    return static_cast<long>(GetCurrentProcessId());
}

long idOfAProcessGone() {
    // An array and not a pointer to a literal, because CreateProcessW may write into its command
    // line.
    wchar_t line[] = L"cmd.exe /c exit 0";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return -1;
    // The id is of use only once the process has ended, so its end is awaited without a limit.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<long>(process.dwProcessId);
}

// Both copies: the C library's, which getenv reads, and the system's, which SDL reads.
void setEnvironment(const std::string& name, const std::string& value) {
    // _putenv_s takes an empty value as a request to remove the variable.
    _putenv_s(name.c_str(), value.c_str());
    SetEnvironmentVariableW(wideOf(name).c_str(), wideOf(value).c_str());
}

// The interpreter reads its commands from a pipe that stays open, so it waits until the pipe closes.
RunningProcess::RunningProcess() {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE reading = nullptr, writing = nullptr;
    if (!CreatePipe(&reading, &writing, &inherited, 0)) return;
    // Only the reading end may be inherited. If the interpreter also held a writing end, closing
    // ours would not end its input, and it would wait on.
    SetHandleInformation(writing, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = reading;
    wchar_t line[] = L"cmd.exe /q /k";
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
        CloseHandle(started.hThread);
        process = started.hProcess;
        processId = static_cast<long>(started.dwProcessId);
    }
    // The child has its own reading end by now. The writing end is kept in `input` even when no
    // process started, and the destructor closes it.
    CloseHandle(reading);
    input = writing;
}

RunningProcess::~RunningProcess() {
    // Closing the pipe comes first: it ends the interpreter's input, and so the interpreter. One
    // still running after 5000 ms is terminated.
    if (input) CloseHandle(input);
    if (!process) return;
    if (WaitForSingleObject(process, 5000) != WAIT_OBJECT_0) TerminateProcess(process, 0);
    CloseHandle(process);
}

void armAlarm(unsigned) {}

namespace {

// One argument as the C runtime's command line parser reads it back: in quotes, a quote and the
// backslashes before it or before the closing quote doubled.
std::wstring quotedArgument(const std::string& argument) {
    // The quotes are put round every argument, so that an empty one or one with blanks stays a
    // single argument.
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : wideOf(argument)) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows what they mean. Before a quote,
        // one becomes three: two for itself and one to escape the quote. Before another character
        // they stay as they were.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // The closing quote follows, so backslashes at the end are doubled; otherwise the last one
    // would escape it.
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

}  // namespace

// The three handles must be inheritable and stay the caller's to close. The process handle
// returned is closed by exitOfWindowsProgram; null means that the program did not start.
void* startWindowsProgram(const std::vector<std::string>& command, void* input, void* output, void* error) {
    std::wstring line;
    for (const std::string& argument : command) line += (line.empty() ? L"" : L" ") + quotedArgument(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    PROCESS_INFORMATION process{};
    // The program is found from the first quoted word of the line, as no separate name is given.
    // The TRUE lets the child inherit the handles.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

// Waits for the process, gives its status and closes the handle, which must not be used
// afterwards. 0 seconds means no limit.
int exitOfWindowsProgram(void* process, unsigned seconds) {
    if (!process) return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process, seconds == 0 ? INFINITE : seconds * 1000) != WAIT_OBJECT_0) {
        TerminateProcess(process, code);
        // TerminateProcess only asks for the end, so a second wait makes sure that the process is
        // gone. The status returned is then -1.
        WaitForSingleObject(process, INFINITE);
    } else if (!GetExitCodeProcess(process, &code)) {
        code = static_cast<DWORD>(-1);
    }
    CloseHandle(process);
    return static_cast<int>(code);
}

namespace {

const char* const CHILD_ARGUMENT = "KESTRANO_CHILD_TEST_ARGUMENT";
const char* const CHILD_STOP = "KESTRANO_CHILD_TEST_STOP";  // the name of the event the child sets
// GoogleTest's sharding, which would leave the child's one test to another shard.
const char* const SHARDING[] = {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"};
// How long the parent waits for the child to stop or end.
constexpr DWORD CHILD_WAIT_MS = 60000;
// The status the parent ends the child with, by which killChildTestWhereItStops tells its kill
// from an end of the child's own.
constexpr UINT KILLED_STATUS = 137;

// An environment variable's value in this process; "" when it has none.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Sets the variable, or takes it away when `value` is empty, in both copies as setEnvironment does.
void putEnvironment(const char* name, const std::string& value) {
    _putenv_s(name, value.c_str());
    // A null value removes the variable from the system's copy, as the empty text does in the C
    // library's.
    SetEnvironmentVariableW(wideOf(name).c_str(), value.empty() ? nullptr : wideOf(value).c_str());
}

std::string ownProgram() {
    std::wstring path(MAX_PATH * 8, L'\0');
    // The call returns the number of characters written, and the buffer is cut to that.
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    std::u8string text = std::filesystem::path(path).u8string();
    return std::string(text.begin(), text.end());
}

// Starts the child with its argument and the stop event's name, outside any shard, its output going nowhere.
void* startChildTest(const std::string& test, const std::string& argument, const std::string& stop) {
    // The child gets a copy of this process's environment, so the variables are changed here, the
    // child is started, and then the old values are put back.
    std::string sharding[2] = {environmentValue(SHARDING[0]), environmentValue(SHARDING[1])};
    for (const char* name : SHARDING) putEnvironment(name, "");
    putEnvironment(CHILD_ARGUMENT, argument);
    putEnvironment(CHILD_STOP, stop);
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE nowhere = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                 OPEN_EXISTING, 0, nullptr);
    void* child = startWindowsProgram({ownProgram(), "--gtest_filter=" + test}, nowhere, nowhere, nowhere);
    CloseHandle(nowhere);
    // Taken away again so that childTestArgument in this process gives "" and later children do
    // not inherit the values.
    putEnvironment(CHILD_ARGUMENT, "");
    putEnvironment(CHILD_STOP, "");
    for (int i = 0; i < 2; ++i) putEnvironment(SHARDING[i], sharding[i]);
    return child;
}

}  // namespace

bool killChildTestWhereItStops(const std::string& test, const std::string& argument) {
    static int serial = 0;
    // The process id and the serial give each call its own event, so a late child of an earlier
    // call cannot set this one.
    std::string name = "Local\\kestrano-test-stop-" + std::to_string(processId()) + "-" + std::to_string(serial++);
    // Made before the child starts, since the child opens it by name. It is a manual-reset event,
    // initially unset, and stays set once the child has set it.
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, wideOf(name).c_str());
    if (!stop) return false;
    void* child = startChildTest(test, argument, name);
    bool stopped = false;
    if (child) {
        HANDLE either[] = {stop, static_cast<HANDLE>(child)};
        // WAIT_OBJECT_0 stands for the first handle, the event. A child that ends without the call
        // gives the next value and a timeout another, and both leave `stopped` false.
        stopped = WaitForMultipleObjects(2, either, FALSE, CHILD_WAIT_MS) == WAIT_OBJECT_0;
        TerminateProcess(child, KILLED_STATUS);
    }
    // A child that had already ended keeps its own status, since terminating it again changes
    // nothing. Without a child this is -1.
    int status = exitOfWindowsProgram(child);
    CloseHandle(stop);
    return stopped && status == static_cast<int>(KILLED_STATUS);
}

std::string childTestArgument() {
    return environmentValue(CHILD_ARGUMENT);
}

void stopToBeKilled() {
    std::string name = environmentValue(CHILD_STOP);
    HANDLE stop = name.empty() ? nullptr : OpenEventW(EVENT_MODIFY_STATE, FALSE, wideOf(name).c_str());
    // Outside a child the name is empty, so the process exits with 3 and does not sleep where
    // nobody would end it.
    if (!stop || !SetEvent(stop)) ExitProcess(3);
    for (;;) Sleep(INFINITE);
}

std::vector<int> runProgramsAtOnce(const std::vector<std::vector<std::string>>& commands) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE nowhere = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                 OPEN_EXISTING, 0, nullptr);
    std::vector<void*> processes;
    // All are started before the first wait, so that they run side by side; the statuses come in
    // the order of the commands.
    for (const std::vector<std::string>& command : commands) {
        processes.push_back(startWindowsProgram(command, nowhere, nowhere, nowhere));
    }
    std::vector<int> statuses;
    // -2 marks a command that did not start.
    for (void* process : processes) statuses.push_back(process ? exitOfWindowsProgram(process) : -2);
    CloseHandle(nowhere);
    return statuses;
}

#else

const char* const NULL_DEVICE = "/dev/null";

bool makeFifo(const std::string& path, std::string& why) {
    if (::mkfifo(path.c_str(), 0644) == 0) return true;
    why = std::string("cannot make a FIFO: ") + std::strerror(errno);
    return false;
}

bool makeSymlink(const std::string& target, const std::string& link, std::string& why) {
    // With the error code a refusal comes back in `why` and is not thrown.
    std::error_code failed;
    std::filesystem::create_symlink(target, link, failed);
    if (failed) why = "cannot make a symbolic link: " + failed.message();
    return !failed;
}

int exitStatusOf(int systemResult) {
    // On POSIX std::system gives a wait status, not the exit status: on Linux an exit with 3
    // arrives as 768 and is unpacked to 3. A command ended by a signal gives -1.
    return WIFEXITED(systemResult) ? WEXITSTATUS(systemResult) : -1;
}

long processId() {
    return static_cast<long>(::getpid());
}

long idOfAProcessGone() {
    pid_t gone = ::fork();
    // _exit leaves the exit handlers and buffers copied from the parent alone; the wait that
    // follows removes the child's last entry, so the id no longer names even a finished process.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    return static_cast<long>(gone);
}

void setEnvironment(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

RunningProcess::RunningProcess() = default;

RunningProcess::~RunningProcess() = default;

void armAlarm(unsigned seconds) {
    ::alarm(seconds);
}

namespace {

pid_t startQuietly(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    // posix_spawn wants pointers to non-const characters but does not change them. They point into
    // `command`, which outlives the call.
    for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t nowhere;
    posix_spawn_file_actions_init(&nowhere);
    posix_spawn_file_actions_addopen(&nowhere, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The actions run in the order added, so standard output is already /dev/null when standard
    // error is made a copy of it.
    posix_spawn_file_actions_adddup2(&nowhere, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = -1;
    // argv[0] is used as a path and not searched for in PATH, and the command must not be empty. A
    // failed start gives -1.
    if (posix_spawn(&child, argv[0], &nowhere, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&nowhere);
    return child;
}

}  // namespace

std::vector<int> runProgramsAtOnce(const std::vector<std::vector<std::string>>& commands) {
    std::vector<pid_t> children;
    for (const std::vector<std::string>& command : commands) children.push_back(startQuietly(command));
    std::vector<int> statuses;
    // A child that ends before its turn keeps its status until it is waited for, so waiting in
    // order loses none.
    for (pid_t child : children) {
        int status = 0;
        // The test for a positive id comes first because waitpid with -1 would wait for any child
        // and take the status of another command.
        bool exited = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status);
        statuses.push_back(exited ? WEXITSTATUS(status) : -1);
    }
    return statuses;
}

#endif

int runCommandLine(const std::string& command) {
    int result = std::system(command.c_str());
    for (int tries = 1; result == -1 && tries < 4; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        result = std::system(command.c_str());
    }
    return exitStatusOf(result);
}
