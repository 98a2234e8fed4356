// The program itself from its start to its exit status.
#pragma once

#include "shell/program_state.h"

// Runs the program on the current platform: check screen, main menu, modes.
// Gives the exit status: 0 after "EXIT GAME", 1 after the error screen.
int runProgram(Program& program);
