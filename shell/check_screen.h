// The start-up check screen, which is also the error screen that ends the program.
#pragma once

#include <string>

// The version text the check screen shows after the program's name: the DOS
// program's own, kept as it was; the release's number is another thing.
inline constexpr const char* CHECK_SCREEN_VERSION = "2.00";

// Draws the check screen on the text screen, tests that the current folder can
// be written, pauses two seconds and switches to graphics; a failed test raises
// ProgramError.
void runCheckScreen();

// Draws the check screen with the error's line, sounds the bell, waits for a
// key and gives the program's exit status (1). Standard error gets one line:
// the cause in words when there is one (which file, and why), and the
// screen's line.
int showErrorScreen(int errorNumber, const std::string& cause = "");

// The line the error screen shows for an error number.
std::string errorLine(int errorNumber);
