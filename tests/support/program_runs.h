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

// Runs the program with these arguments, each passed byte for byte, standard input from /dev/null,
// in the current folder; gives its status and its two outputs.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments);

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
