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

// The first line of a text, without its line end.
std::string firstLine(const std::string& text);
