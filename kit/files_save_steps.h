// The steps of an atomic save that ask the kernel most: the unnamed new file, the tail copy, the stale sweep.
#pragma once

#include <sys/types.h>

#include <string>

// A new file for a save in `folder`, without a name until linkUnnamedFile
// gives it one; -1 where the system or the file system has no such files.
int createUnnamedFile(const std::string& folder);

// Gives an unnamed file the name `path`; gives the errno of a failure (EEXIST
// when an entry of that name exists).
int linkUnnamedFile(int fd, const std::string& path);

// Copies the bytes of `source` from `from` to its end into `target` at the
// same offsets, leaving holes where the source has holes; `target` ends where
// the source ends. Gives the errno of a failure, 0 on success.
int copyTailKeepingHoles(int source, int target, off_t from);

// True for a name that the temporary file of a save makes: "." then the
// file's name, ".", the saving process's id, ".", a serial number and ".tmp";
// gives that process's id.
bool isTemporaryName(const std::string& name, long& processId);

// Removes the temporary files in `folder` that saves of processes no longer
// running left behind; anything else, or a failure to remove, is left alone.
void removeStaleTemporaries(const std::string& folder);
