// The file system calls of the file module (kit/files*.cpp), one implementation for each system: POSIX and Win32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Only the file module includes this header; the rest of the program reaches
// its files through kit/files.h. Every call that can fail gives 0 on success
// or the errno value of its failure, on every system: the Win32 calls map the
// system's errors onto them, so that the file module's rules, and the one
// table from errno values to the program's error numbers, are written once.
// Names are bytes of UTF-8. Nothing here blocks on a FIFO or a device, and nothing waits for another program.

// The characters that end a folder's part of a name: '/' on every system, and
// on Windows '\\' too.
#if defined(_WIN32)
constexpr const char* FOLDER_SEPARATORS = "/\\";
#else
constexpr const char* FOLDER_SEPARATORS = "/";
#endif

// A file the system has open (on POSIX its descriptor, on Win32 its handle).
using SystemFile = std::intptr_t;
constexpr SystemFile NO_FILE = -1;

enum class EntryKind {
    REGULAR,  // a plain file
    FOLDER,
    LINK,  // a symbolic link (on Win32 also a junction); seen only where links are not followed
    FIFO,  // a named pipe
    DEVICE,
    SOCKET,
    OTHER,  // whatever else a system has
};

struct EntryStatus {
    EntryKind kind = EntryKind::OTHER;
    std::uint64_t size = 0;
    std::uint32_t mode = 0;   // the permission bits, where the system has them
    std::uint32_t owner = 0;  // the owning user, where the system has them
    std::uint32_t group = 0;  // the owning group, where the system has them
};

// ---- What stands under a name ---------------------------------------------

// What stands under `path`, without opening it for reading. With
// `followLinks`, a link is followed to what it leads to. ENOENT when nothing
// stands there (when following, also for a link that leads nowhere); ENOENT
// or ENOTDIR when a folder on the way is missing or no folder.
int platformEntryStatus(const std::string& path, bool followLinks, EntryStatus& status);

// What an open file is.
int platformFileStatus(SystemFile file, EntryStatus& status);

// The names in `folder`, "." and ".." left out, in no particular order. On a
// failure part way, the names read before it are kept in `names`.
int platformListFolder(const std::string& folder, std::vector<std::string>& names);

// The path of the file a link leads to, every link on the way followed.
int platformResolveLinks(const std::string& path, std::string& resolved);

// True when the system can keep a plain file under `fileName`, a file's name
// without its folder part: on POSIX under any such name, on Windows not under
// a device's name, a stream's or one ending in a dot or a blank
// (platform/files/windows_names.h).
bool platformHoldsFileName(const std::string& fileName);

// 0 when this user may write the existing file `path`, else the failure that
// opening it for writing would give (EACCES for a read-only file), without
// changing the file.
int platformCheckWritable(const std::string& path);

// ---- Open files ----------------------------------------------------------------

// Opens an existing file for reading, following a link; the open never waits
// for the writer of a FIFO or for a device.
int platformOpenForReading(const std::string& path, SystemFile& file);

// Creates a file of a name that exists in no form yet (no file, folder or
// link of that name, not even a link that leads nowhere), open for writing;
// never writes through a link. EEXIST when the name exists.
int platformCreateExclusively(const std::string& path, SystemFile& file);

// Opens `path` for a tool's output written as it goes: with `create`, a new
// file of a name that exists in no form yet (EEXIST otherwise), else the entry
// that stands there, for writing. The open never waits for the reader of a
// FIFO or for a device, and a file it creates is never made through a link.
int platformOpenOutput(const std::string& path, bool create, SystemFile& file);

// A stdio stream that writes to `file` and waits as a stream does; from then
// on the stream owns the file. On a failure the file is closed.
int platformStreamOf(SystemFile file, std::FILE*& stream);

// Reads up to `size` bytes at `offset`; `got` is 0 at the end of the file.
int platformReadAt(SystemFile file, std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got);

// Writes all `size` bytes at `offset`.
int platformWriteAt(SystemFile file, std::uint64_t offset, const char* data, std::size_t size);

// Makes the file `size` bytes long; what it gains reads as zero bytes.
int platformSetFileSize(SystemFile file, std::uint64_t size);

// Gives a new file the permissions of the old one it replaces, and its owner
// and group where this user may.
int platformTakeOverOwner(SystemFile file, const EntryStatus& old);

// Waits until the file's bytes are on the disk.
int platformFlushFile(SystemFile file);

// Closes the file; a failure still closes it.
int platformCloseFile(SystemFile file);

// ---- Names in a folder -------------------------------------------------------

// Renames `from` over `to`, replacing `to` in one step, the new name on the
// disk when the call returns. An existing `to` keeps its name as the folder
// holds it, letter case included.
int platformReplaceFile(const std::string& from, const std::string& to);

// Renames `from` to `to` only where no entry of the name `to` exists (EEXIST
// otherwise), in one step: an entry that another program puts there meanwhile
// is never replaced.
int platformPlaceFile(const std::string& from, const std::string& to);

// Removes the name `path` from its folder: a link itself, never what it leads to.
int platformRemoveFile(const std::string& path);

// Makes the folder `path`; its parent must exist. EEXIST when the name exists.
int platformMakeFolder(const std::string& path);

// Removes the empty folder `path`.
int platformRemoveFolder(const std::string& path);

// Makes the folder `path` the process's current folder.
int platformEnterFolder(const std::string& path);

// `path` as a full path from the current folder, so that it names the same
// entry after the process enters another folder (nothing on the way is read).
int platformFullPath(const std::string& path, std::string& full);

// Waits until the entries of `folder` are on the disk. EINVAL or ENOTSUP where
// the file system cannot; a system that writes them through needs nothing.
int platformFlushFolder(const std::string& folder);

// ---- The steps of a save that the system may offer -----------------------------

// A new file in `folder` that has no name until platformNameUnnamedFile gives
// it one, so that a process killed before leaves nothing behind. Fails where
// the system or the file system has no such files.
int platformCreateUnnamedFile(const std::string& folder, SystemFile& file);

// Gives an unnamed file the name `path`, only where no entry of that name
// exists (EEXIST otherwise).
int platformNameUnnamedFile(SystemFile file, const std::string& path);

// Copies bytes at the same offsets from `source` to `target` within the
// kernel, from `offset` for `length` bytes, moving both on by what it copied.
// Stops with 0 where the kernel cannot copy the rest, leaving it in `length`
// to be copied by hand; where the source ends early, `length` becomes 0.
int platformCopyInKernel(SystemFile source, SystemFile target, std::uint64_t& offset, std::uint64_t& length);

// The stretch of data [start, stop) of the file at or after `at`, before
// `end`; `start` is `end` when only a hole is left. A file system that cannot
// tell holes gives all of it as data.
void platformDataStretch(SystemFile file, std::uint64_t at, std::uint64_t end, std::uint64_t& start,
                         std::uint64_t& stop);

// ---- Two copies of the program in one folder -------------------------------------

// Takes the advisory lock of `folder` that every copy of the program takes,
// if no other copy holds it: EWOULDBLOCK when another does. The lock is held
// in `lock` until platformUnlockFolder, or until the process ends however it
// ends. A file system that offers no such lock fails with EBADF, ENOLCK,
// EOPNOTSUPP, ENOSYS or EINVAL.
int platformLockFolder(const std::string& folder, SystemFile& lock);

// Lets a lock of platformLockFolder go.
void platformUnlockFolder(SystemFile lock);

// The id of this process.
long platformProcessId();

// True when no process of this id runs any more.
bool platformProcessGone(long processId);
