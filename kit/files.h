// The program's one way to its files: reading, atomic saving, listing, and the scratch files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Names are of files in the current folder (a name may carry a folder part;
// its folder is then the one searched). Every failure raises ProgramError with
// the error number of its errno (kit/program_error.h); a folder on the path
// that is missing or no folder is 76. Nothing here ever blocks on a FIFO or a
// device, and nothing is created through a symbolic link by surprise.
//
// DOS names: the program's own files are found as DOS found them, without
// regard to letter case. The exact name is used when an entry of that name
// exists; otherwise the one entry of the folder whose name matches without
// regard to letter case (with several, the first in byte order); with none,
// a new file gets the upper-case name, as DOS would have written it. Only the
// file's own name is matched so; its folder part is taken as written. The
// scratch files alone keep their exact names.

// The name under which the named file is found, or would be created, by the
// rule above. Raises 76 when its folder is missing or no folder.
std::string fileNameOnDisk(const std::string& name);

// The first `maxBytes` bytes of the named file (all of it when shorter), or
// nothing when it does not exist. Whatever is not a regular file (a folder, a
// FIFO, a device, a symbolic link that leads nowhere) raises 75. A symbolic
// link to a regular file is followed.
std::optional<std::string> readFileHead(const std::string& name, std::size_t maxBytes);

// The whole named file, or nothing when it does not exist; as readFileHead.
std::optional<std::string> readWholeFile(const std::string& name);

// The whole named file; a missing one raises 53. Otherwise as readFileHead.
std::string readExistingFile(const std::string& name);

// Creates the named file empty when it does not exist; an existing file is
// left alone (and must be a regular file, else 75).
void createFileIfMissing(const std::string& name);

// Replaces the named file with `bytes`, or creates it: the bytes go into a new
// file beside the target, are flushed to the disk and renamed over the target,
// and the folder is flushed. Any failure leaves the old file whole, byte for
// byte, and no temporary file behind. Where the name is a symbolic link, the
// file it points to is replaced (its temporary file beside that file), never
// the link; a link that leads nowhere, or to no regular file, raises 75.
void writeFileAtomically(const std::string& name, const std::string& bytes);

// As writeFileAtomically, but only the first `head.size()` bytes are new: the
// old file's bytes past them follow as they were. They are copied piece by
// piece, so a file of any size is never held in memory whole.
void replaceFileHeadAtomically(const std::string& name, const std::string& head);

// The regular files of the current folder whose names end in `extension`
// (".KSL") in any letter case, sorted by name without regard to letter case
// (names equal so in byte order). A symbolic link to a regular file counts.
std::vector<std::string> listFilesWithExtension(const std::string& extension);

// Writes a scratch file afresh under its exact name: any old entry of that
// name, of any kind, is removed first as a name in the folder (a symbolic link
// itself, never what it points to), and the new one is created exclusively.
void writeScratchFile(const std::string& name, const std::string& bytes);

// Removes a scratch file; a missing one is no failure.
void removeScratchFile(const std::string& name);
