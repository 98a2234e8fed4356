// The program's one way to its files: reading, atomic saving, listing, and the scratch files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// The first `maxBytes` bytes of a file and the size of the whole file.
struct FileHead {
    std::string bytes;
    std::size_t size = 0;
};

// As readFileHead, with the file's size, for a file named exactly: a path a
// tool was given is taken as written, without the DOS rule.
std::optional<FileHead> readFileHeadExactly(const std::string& name, std::size_t maxBytes);

// The whole named file, or nothing when it does not exist; as readFileHead.
std::optional<std::string> readWholeFile(const std::string& name);

// The whole named file; a missing one raises 53. Otherwise as readFileHead.
std::string readExistingFile(const std::string& name);

// True when something other than a regular file stands under the name: a
// folder, a FIFO, a device, a symbolic link that leads nowhere; or when the
// system can keep no plain file under that name (on Windows a device's name
// such as CON or LPT1.KSL, a name with a colon, one ending in a dot or a
// blank). False for a regular file (or a link to one) and for a name nothing
// stands under.
bool takenByNoPlainFile(const std::string& name);

// Creates the named file empty when it does not exist; an existing file is
// left alone (and must be a regular file, else 75).
void createFileIfMissing(const std::string& name);

// Replaces the named file with `bytes`, or creates it: the bytes go into a new
// file beside the target, are flushed to the disk and renamed over the target,
// and the folder is flushed. Any failure leaves the old file whole, byte for
// byte, and no temporary file behind. Where the name is a symbolic link, the
// file it points to is replaced (its temporary file beside that file), never
// the link; a link that leads nowhere, or to no regular file, raises 75. An
// existing file this user may not write (read-only, or of someone else)
// raises 70 and stays as it was, as opening it for writing would have.
//
// Where the system allows, the new file has no name until it is complete, so
// a process killed half way leaves nothing behind; otherwise each save first
// removes the temporary files that saves of processes no longer running left
// in that folder (and the program's start sweeps its folder: sweepLeftovers).
void writeFileAtomically(const std::string& name, const std::string& bytes);

// As writeFileAtomically, but only the first `head.size()` bytes are new: the
// old file's bytes past them follow as they were, copied by the kernel where
// it can, and only where the old file holds data: its holes stay holes, so a
// long sparse tail costs neither time nor room. A file of any size is never
// held in memory.
void replaceFileHeadAtomically(const std::string& name, const std::string& head);

// Whether a save goes through a symbolic link to the regular file it leads to,
// as the game's saves do, or refuses any link (75), as a tool's pictures in a
// folder of pictures do.
enum class LinkRule { FOLLOWED, REFUSED };

// As writeFileAtomically, for a file named exactly: a path a tool was given
// is taken as written, without the DOS rule.
void writeFileExactly(const std::string& path, const std::string& bytes, LinkRule links = LinkRule::FOLLOWED);

// Opens a file named exactly for a tool's output written as it goes (a trace):
// created when missing, emptied when it is a regular file (or a symbolic link
// to one). Anything else raises as a save would (75 for a folder, a FIFO, a
// device or a link that leads nowhere), and opening never waits: a FIFO
// without a reader is refused, not waited for. Nothing is created through a
// link. The stream is the caller's to close.
std::FILE* openOutputExactly(const std::string& path);

// Where a save stands, for a test that stops one there.
enum class SaveStage {
    WRITTEN,  // the new file is complete and flushed, not yet in the folder under any name
    NAMED,    // it has its temporary name in the folder, not yet renamed over the target
};

// Called at each stage of every save when set; normally null. Tests stop a
// save here to kill it.
extern void (*saveStageObserver)(SaveStage stage);

// The advisory lock of a folder, held from construction to destruction, for
// one short step that reads and writes the folder's shared files (the start-up
// check's scratch file, the chooser's listing, the score update), so that two
// copies of the program in one folder take turns. It locks the folder itself
// (nothing is created); a copy that cannot have it within `patienceMs` raises
// 70, the file being locked. Not nested: one step holds one lock. A build
// whose folder belongs to one copy of the program only (the page) takes none,
// nor does a file system that offers no such lock.
class FolderLock {
public:
    static constexpr int PATIENCE_MS = 5000;
    explicit FolderLock(const std::string& folder = ".", int patienceMs = PATIENCE_MS);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
  [[maybe_unused]] std::intptr_t handle = -1;  // the system's lock, -1 for none (the page takes none)
};

// The regular files of the current folder, or of `folder`, whose names end in
// `extension` (".KSL") in any letter case, sorted by name without regard to
// letter case (names equal so in byte order); the names without the folder.
// A symbolic link to a regular file counts.
std::vector<std::string> listFilesWithExtension(const std::string& extension, const std::string& folder = ".");

// Makes the named folder when nothing stands under its name; its parent must
// exist (else 76). Anything but a folder (or a link to one) under the name
// raises 75.
void makeFolderIfMissing(const std::string& name);

// The whole path of a file or a folder named exactly, every link on the way
// followed, with "/" between its parts; for one not yet made, the whole path
// of the nearest folder above it that exists, then the rest as written. A
// failure other than a missing entry raises.
std::string wholePathOf(const std::string& path);

// Removes the named file under its exact name (a symbolic link itself, never
// what it points to); a missing one is no failure.
void removeFile(const std::string& name);

// Writes a scratch file afresh under its exact name: any old entry of that
// name, of any kind, is removed first as a name in the folder (a symbolic link
// itself, never what it points to), and the new one is created exclusively.
void writeScratchFile(const std::string& name, const std::string& bytes);

// Removes a scratch file; a missing one is no failure.
void removeScratchFile(const std::string& name);

// Removes from `folder` what copies of the program that were killed left in
// it: the temporary files of their saves (".NAME.PID.N.tmp" of a process that
// no longer runs) and each of the scratch files named, under exactly that
// name, that is a regular file. Everything else stays: the temporary file of
// a process that still runs, a name that only looks like one, a folder or a
// link under a scratch file's name. Raises nothing: what cannot be listed or
// removed stays too. For the program's start, while it holds the folder's
// lock, so that no other copy is writing or reading a scratch file then.
void sweepLeftovers(const std::vector<std::string>& scratchNames, const std::string& folder = ".");

// Seeds `folder` with the levels of `pack`, its regular files named *.KSL in
// any letter case: each one the folder lacks in any letter case is copied in.
// The folder is made when it is missing (its parent must exist). Nothing in
// the folder is ever replaced or removed: each copy is made as a file of its
// own, under no name where the system allows, else under a temporary name of
// this process, flushed to the disk, and given the level's name only where
// that name is still free; a level that another copy of the program puts
// there meanwhile counts as seeded. Two copies seeding one folder at once
// both end with every level in it. Gives "" when the folder holds every
// level, else one line that names what could not be done and why.
std::string seedFolder(const std::string& pack, const std::string& folder);

// What stands under the name, in words, the name itself not followed: "" for
// nothing, else "a regular file", "a folder", "a FIFO", "a device", "a
// socket", "something", "a symbolic link that leads nowhere" or "a symbolic
// link to " one of those.
std::string entryInWords(const std::string& name);

// True when a folder, or a symbolic link to one, stands under the name.
bool folderStandsAt(const std::string& name);

// Makes the named folder and each missing folder on its way (as mkdir -p);
// a folder (or a link to one) already there is no failure. Raises as
// makeFolderIfMissing for the first one that cannot be made.
void makeFoldersAlong(const std::string& path);

// Makes a new, empty folder of this process's own, named `pathStem` and a
// number of this process and a random one ("/tmp/kestrano-play.4711.3fa2c1"),
// and gives its path. Nothing of the same name is ever reused: a name taken
// is passed over for another.
std::string makeScratchFolder(const std::string& pathStem);

// Removes a scratch folder with the files in it, each as a name (a symbolic
// link itself, never what it leads to); a folder inside it stays, and so the
// scratch folder too. Never fails: what cannot be removed stays.
void removeScratchFolder(const std::string& path);

// Makes the named folder the current folder.
void enterFolder(const std::string& path);

// The path as a full one from the current folder, so that it still names the
// same file after the program enters another folder.
std::string fullPathOf(const std::string& path);
