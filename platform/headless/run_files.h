// The files a headless run reads and writes besides the program's own: its script, its trace and its text log.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// The longest script read: far more keys than any run needs, and a stream without end (/dev/zero)
// is refused instead of filling the memory.
constexpr std::size_t SCRIPT_SIZE_LIMIT = 16u << 20;

// The whole script as it is ("-" reads stdin), or just over SCRIPT_SIZE_LIMIT bytes of a longer one;
// false when it cannot be read. Its words are read from it a step at a time during the run.
bool readScriptFile(const std::string& name, std::string& text);

// A path given relative to where the run was started, made absolute before the run changes folder;
// "" stays "".
std::string absolutePath(const std::string& path);

// Writes the text to the path; nothing for "" (none asked for). False when it cannot be written.
bool writeTextFile(const std::string& path, const std::string& text);

// Opens the trace file, which the run fills as it goes; no file for "" (none asked for).
bool openTraceFile(const std::string& path, std::FILE*& file);

// Flushes and closes the trace file; false when any of its writing failed.
bool closeTraceFile(std::FILE* file);
