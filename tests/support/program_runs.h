// Runs of the built programs as a user runs them: the arguments given as they are, no shell between.
#pragma once

#include <string>
#include <vector>

// What a run of a program left: its exit status (-1 when a signal ended it) and what it wrote.
struct ProgramRun {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// How a program is run: as whom, and how long it may take before it is stopped as one that waits.
struct RunAs {
    bool nobody = false;        // as the unprivileged user nobody (when this process is root)
    int stopAfterSeconds = 60;  // then SIGALRM ends it, and its status is -1
};

// Runs the program with these arguments, each passed byte for byte, standard input from /dev/null,
// in the current folder; gives its status and its two outputs (on Windows their lines end in a line
// feed alone, as on Linux).
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments, RunAs as = {});

// True when this process is root, so that a test can run a program as nobody to meet a permission.
bool runningAsRoot();

// Catches this process's standard error in a file from its start until taken
// (or its end), for a test of what a run in the process says there.
class StderrCapture {
  public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    // Gives standard error back and what was written to it meanwhile.
    std::string taken();

  private:
    std::string path;
    int saved = -1;
};

// The first line of a text, without its line end.
std::string firstLine(const std::string& text);
