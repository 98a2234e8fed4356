// What the tests ask of the system beyond the C++ library, alike on Linux and on Windows (run under Wine).
#pragma once

#include <set>
#include <string>
#include <vector>

// True in the build for Windows.
#if defined(_WIN32)
constexpr bool ON_WINDOWS = true;
#else
constexpr bool ON_WINDOWS = false;
#endif

// Makes a FIFO at `path`; false, with the reason in `why`, where the system
// has none in a folder (Windows).
bool makeFifo(const std::string& path, std::string& why);

// Makes a symbolic link at `link` to `target` (a file or nothing); false,
// with the reason in `why`, where the system makes none (Wine).
bool makeSymlink(const std::string& target, const std::string& link, std::string& why);

// True when a folder holds a name in one letter case only, so that "a" and
// "A" are one file (Windows; a file system that ignores case).
bool foldersIgnoreLetterCase();

// Ends the running test as skipped, naming why, when cases of it were left out
// because the system could not make their fixtures (`reasons` not empty). Its
// other cases have been checked by then, and a failure among them still fails
// the test. Call it last.
void skipForCasesLeftOut(const std::set<std::string>& reasons);

// True when the bytes are UTF-8, which is all a Windows name or command line can hold.
bool isUtf8(const std::string& bytes);

// The exit status of a command std::system ran; -1 when it did not exit.
int exitStatusOf(int systemResult);

// Runs the command line through the system's shell and gives its exit status. A shell that could not be
// started at all (std::system's -1, seen now and then under Wine on a loaded machine) is tried again, up to
// four times in all, so that only the command's own status is held against it.
int runCommandLine(const std::string& command);

// The null device, as a command line names it for a redirection.
extern const char* const NULL_DEVICE;

// This process's id.
long processId();

// The id of a process that ran and is gone (one this process started, which
// ended at once).
long idOfAProcessGone();

// A process other than this one that runs for as long as this object lives:
// on POSIX init (process 1), on Windows a command interpreter started for it.
class RunningProcess {
  public:
    RunningProcess();
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;
    long id() const { return processId; }

  private:
    long processId = 1;
    void* process = nullptr;  // Windows: the process and the pipe its input waits on
    void* input = nullptr;
};

// Sets an environment variable for this process and the programs it starts.
void setEnvironment(const std::string& name, const std::string& value);

// Ends the process as a failure after `seconds`, unless called again first;
// 0 takes the alarm back. Where the system has no alarm (Windows) it does
// nothing, and a run that hangs shows as the stage's time-out.
void armAlarm(unsigned seconds);

// Starts every command (a program and its arguments, no shell) at once, its
// output and errors going nowhere, waits for all, and gives their exit
// statuses in order (-1 for one that did not exit; on Windows -2 for one that
// could not start).
std::vector<int> runProgramsAtOnce(const std::vector<std::vector<std::string>>& commands);

#if defined(_WIN32)
// Starts the command (a program and its arguments, each passed as it is, no shell) with the three
// standard handles given, which must be inheritable; its process handle, or null when it could not
// start.
void* startWindowsProgram(const std::vector<std::string>& command, void* input, void* output, void* error);

// Waits for the process to end, at most `seconds` (0: for ever), and gives its exit status; -1 when it
// had to be stopped or could not be waited for. The handle is closed.
int exitOfWindowsProgram(void* process, unsigned seconds = 0);

// Windows has no fork: the child is this test program again, running the one test `test` (Suite.Name),
// which reads `argument` with childTestArgument(). It is killed with TerminateProcess once it calls
// stopToBeKilled() (test_support.h); true when it was killed so. A child that ends without the call is no
// kill.
bool killChildTestWhereItStops(const std::string& test, const std::string& argument);

// In the child of killChildTestWhereItStops: the argument it was given; "" in any other process, where
// the child's test is skipped.
std::string childTestArgument();
#endif
