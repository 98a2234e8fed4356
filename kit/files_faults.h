// The file module's failures told in words: which file, and why, for the one line on standard error.
#pragma once

#include <string>

#include "kit/program_error.h"

// Raises 75 for the file in hand because `path` on disk is no regular file, saying what stands there:
// a folder, a FIFO, a device, a socket, or a symbolic link that leads nowhere.
[[noreturn]] void raiseNoRegularFile(const std::string& path);

// The failure in words: the file and the cause, printable whatever bytes the name holds
// ("LEVEL1.KSL is a FIFO, not a regular file", "KESTRANO.HIG: the disk is full", "this folder: its
// turn not had, ..."); for a failure that concerns no file, "" or the cause alone.
std::string describeFileFault(const ProgramError& error);
