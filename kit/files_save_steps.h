// The steps of an atomic save that ask the system most: the tail copy and the sweep of stale temporary files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/file_system.h"

// Copies the bytes of `source` from `from` to its end into `target` at the
// same offsets, leaving holes where the source has holes; `target` ends where
// the source ends. Gives the errno of a failure, 0 on success.
int copyTailKeepingHoles(SystemFile source, SystemFile target, std::uint64_t from);

// True for a name that the temporary file of a save makes: "." then the
// file's name, ".", the saving process's id, ".", a serial number and ".tmp";
// gives that process's id.
bool isTemporaryName(const std::string& name, long& processId);

// Removes the temporary files in `folder` that saves of processes no longer
// running left behind; anything else, or a failure to remove, is left alone.
void removeStaleTemporaries(const std::string& folder);
