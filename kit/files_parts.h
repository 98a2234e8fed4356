// What the parts of the file module share: names split and matched, failures raised, whole reads and writes, temporary
// names.
#pragma once

#include <cstddef>
#include <string>

#include "platform/files/file_system.h"

// A name split into its folder part ("" or ending in a folder separator) and the file's own name.
struct NameParts {
    std::string folderPart;
    std::string fileName;
};

NameParts splitName(const std::string& name);

// `name` in `folder`: joined by '/' unless the folder's name ends in a folder separator already.
std::string inFolder(const std::string& folder, const std::string& name);

// The folder of a name's file: its folder part, or "." for none.
std::string folderOf(const NameParts& parts);

// Raises the ProgramError of the program's error number.
[[noreturn]] void raiseProgramError(int errorNumber);

// Raises a failure on the way to a file: a missing folder is a missing path (76).
[[noreturn]] void raisePathError(int err);

// Letters as DOS compared them: a to z are A to Z, every other byte is itself.
std::string upperCase(std::string text);

// True when an entry of exactly this name exists, of any kind.
bool entryExists(const std::string& name);

// Opens a regular file for reading without blocking; NO_FILE when nothing of
// that name exists. Anything else of that name raises 75 without being opened.
SystemFile openForReading(const std::string& onDisk);

// The first `maxBytes` bytes of an open file (all of it when shorter), read
// from its start into `bytes`; gives the errno of a failure, 0 on success.
int readHead(SystemFile file, std::size_t maxBytes, std::string& bytes);

// Creates a file beside `target` under a temporary name no other entry has
// (a name of the form isTemporaryName knows), open for writing, giving the
// name in `temporary`; gives the errno of a failure.
int createTemporaryBeside(const std::string& target, std::string& temporary, SystemFile& file);

// Gives an unnamed file a temporary name beside `target`, which no other
// entry has, in `temporary`; gives the errno of a failure.
int nameUnnamedBeside(SystemFile file, const std::string& target, std::string& temporary);
