// A headless run's script piped in, its paths made absolute, its trace closed.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// The longest script read: far more keys than any run needs, and a stream without end (/dev/zero)
// is refused instead of filling the memory.
constexpr std::size_t SCRIPT_SIZE_LIMIT = 16u << 20;

// The whole script piped in on standard input ("-"), or just over SCRIPT_SIZE_LIMIT bytes of a longer
// one; false when it cannot be read. Its words are read from it a step at a time during the run. (A
// script file is read through the file module, as the game reads its files.)
bool readScriptFile(const std::string& name, std::string& text);

// A path given relative to where the run was started, made absolute before the run changes folder;
// "" stays "".
std::string absolutePath(const std::string& path);

// Flushes and closes the trace file; false when any of its writing failed.
bool closeTraceFile(std::FILE* file);
