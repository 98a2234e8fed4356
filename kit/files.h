// The program's one way to its files: reading, atomic saving, listing, and the scratch files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Names are of files in the current folder. Every failure raises ProgramError
// with the error number of its errno (kit/program_error.h). Nothing here ever
// blocks on a FIFO or a device, and nothing is created through a symbolic link
// by surprise.

// The first `maxBytes` bytes of the named file (all of it when shorter), or
// nothing when it does not exist. Whatever is not a regular file (a folder, a
// FIFO, a device) raises 75. A symbolic link to a regular file is followed.
std::optional<std::string> readFileHead(const std::string& name, std::size_t maxBytes);

// The whole named file, or nothing when it does not exist; as readFileHead.
std::optional<std::string> readWholeFile(const std::string& name);

// Creates the named file empty when it does not exist; an existing file is
// left alone (and must be a regular file, else 75).
void createFileIfMissing(const std::string& name);

// Replaces the named file with `bytes`, or creates it: the bytes go into a new
// file beside the target, are flushed to the disk and renamed over the target,
// and the folder is flushed. Any failure leaves the old file whole, byte for
// byte, and no temporary file behind. Where the name is a symbolic link, the
// file it points to is replaced, never the link.
void writeFileAtomically(const std::string& name, const std::string& bytes);

// The regular files of the current folder whose names end in `extension`
// (".KSL") in any letter case, sorted by name without regard to letter case.
std::vector<std::string> listFilesWithExtension(const std::string& extension);

// Writes a scratch file afresh: any old entry of that name, of any kind, is
// removed first, and the new one is created exclusively.
void writeScratchFile(const std::string& name, const std::string& bytes);

// Removes a scratch file; a missing one is no failure.
void removeScratchFile(const std::string& name);
