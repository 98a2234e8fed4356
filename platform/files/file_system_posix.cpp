// The file system calls of the file module on POSIX systems (Linux, and the page's Emscripten): the calls as they are.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/file_system.h"
#include "platform/platform.h"

namespace {

int fdOf(SystemFile file) {
    return static_cast<int>(file);
}

// 0, or the errno of the call that gave `result`.
int outcome(int result) {
    // A call that succeeds leaves errno as it was, so errno counts only after a failure, and no
    // other call may come between.
    return result == 0 ? 0 : errno;
}

EntryStatus statusOf(const struct stat& info) {
    EntryStatus status;
    // A link shows up here only when lstat filled `info`; stat and fstat describe what the link
    // leads to. A type none of the tests knows keeps the kind a new EntryStatus has.
    if (S_ISREG(info.st_mode)) status.kind = EntryKind::REGULAR;
    else if (S_ISDIR(info.st_mode)) status.kind = EntryKind::FOLDER;
    else if (S_ISLNK(info.st_mode)) status.kind = EntryKind::LINK;
    else if (S_ISFIFO(info.st_mode)) status.kind = EntryKind::FIFO;
    else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) status.kind = EntryKind::DEVICE;
    else if (S_ISSOCK(info.st_mode)) status.kind = EntryKind::SOCKET;
    status.size = static_cast<std::uint64_t>(info.st_size);
    // The file type bits are dropped; the permissions, set-user-ID, set-group-ID and sticky bits
    // stay: 0100644 becomes 0644.
    status.mode = static_cast<std::uint32_t>(info.st_mode & 07777);
    status.owner = static_cast<std::uint32_t>(info.st_uid);
    status.group = static_cast<std::uint32_t>(info.st_gid);
    return status;
}

// Opens `path` with `flags`, giving the descriptor in `file`.
int openFile(const std::string& path, int flags, SystemFile& file) {
    // The mode counts only when the flags create a file, and the umask takes its bits away: with
    // 022, 0666 gives 0644.
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) return errno;
    file = fd;
    return 0;
}

// Takes the lock of an open folder if it is free.
int tryLock(int fd) {
    for (;;) {
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting;
        // only an interrupting signal leads to another try.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

}  // namespace

int platformEntryStatus(const std::string& path, bool followLinks, EntryStatus& status) {
    struct stat info {};
    // A link that leads nowhere is ENOENT for stat but an ordinary entry for lstat.
    int result = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (result != 0) return errno;
    status = statusOf(info);
    return 0;
}

int platformFileStatus(SystemFile file, EntryStatus& status) {
    struct stat info {};
    if (::fstat(fdOf(file), &info) != 0) return errno;
    status = statusOf(info);
    return 0;
}

int platformListFolder(const std::string& folder, std::vector<std::string>& names) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return errno;
    // readdir gives null both at the end and on a failure, and only errno tells them apart, so it
    // has to be 0 before each call.
    errno = 0;
    while (dirent* entry = ::readdir(entries)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
        errno = 0;
    }
    // Kept before closedir can overwrite it. Names read before a failure stay in `names`.
    int err = errno;
    ::closedir(entries);
    return err;
}

int platformResolveLinks(const std::string& path, std::string& resolved) {
    // With a null buffer realpath allocates the result itself, hence the free below. Every part of
    // the path must exist, or the call fails.
    char* whole = ::realpath(path.c_str(), nullptr);
    if (!whole) return errno;
    resolved = whole;
    std::free(whole);
    return 0;
}

bool platformHoldsFileName(const std::string&) {
    return true;
}

int platformCheckWritable(const std::string& path) {
    // AT_EACCESS asks with the effective user and group, the ones a later open is judged by, not
    // the real ones.
    return outcome(::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS));
}

int platformOpenForReading(const std::string& path, SystemFile& file) {
    // O_NONBLOCK keeps the open from waiting when the path is a FIFO without a writer, O_NOCTTY
    // keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out
    // of programs started later.
    return openFile(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, file);
}

int platformCreateExclusively(const std::string& path, SystemFile& file) {
    // O_CREAT with O_EXCL fails with EEXIST when the name is taken, even by a link that leads
    // nowhere.
    return openFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, file);
}

int platformOpenOutput(const std::string& path, bool create, SystemFile& file) {
    // Without `create` the file must exist and keeps its content, as there is no O_TRUNC. A FIFO
    // that nobody reads fails with ENXIO instead of blocking.
    int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0);
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return errno;
    file = fd;
    return 0;
}

// The descriptor passes to this call: the stream owns it on success, and it is closed on failure.
// `stream` must come in null, because the check after fdopen takes any other value for success.
int platformStreamOf(SystemFile file, std::FILE*& stream) {
    int flags = ::fcntl(fdOf(file), F_GETFL);
    // O_NONBLOCK was wanted for the open alone; left on, a write to a full pipe would fail with
    // EAGAIN instead of waiting.
    if (flags >= 0 && ::fcntl(fdOf(file), F_SETFL, flags & ~O_NONBLOCK) == 0) stream = ::fdopen(fdOf(file), "wb");
    if (stream) return 0;
    int err = errno;
    ::close(fdOf(file));
    return err;
}

int platformCreateNewFile(const std::string& name) {
    SystemFile file = NO_FILE;
    int err = platformCreateExclusively(name, file);
    if (err != 0) errno = err;
    return err == 0 ? fdOf(file) : -1;
}

int platformReadAt(SystemFile file, std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) {
    for (;;) {
        // pread leaves the file position alone. `got` may be less than `size`, and 0 means the
        // offset is at or past the end.
        ssize_t n = ::pread(fdOf(file), buffer, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        got = static_cast<std::size_t>(n);
        return 0;
    }
}

int platformWriteAt(SystemFile file, std::uint64_t offset, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // A write may take only part of the data: of 10 bytes for offset 100, if 4 go first, the
        // next round writes 6 at 104.
        ssize_t n = ::pwrite(fdOf(file), data + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int platformSetFileSize(SystemFile file, std::uint64_t size) {
    return outcome(::ftruncate(fdOf(file), static_cast<off_t>(size)));
}

int platformTakeOverOwner(SystemFile file, const EntryStatus& old) {
    // Only the plain permissions are carried over, so 04755 becomes 0755.
    if (::fchmod(fdOf(file), old.mode & 0777) != 0) return errno;
    if (::fchown(fdOf(file), old.owner, old.group) != 0) {
        // Only root may give a file away; anyone else's save is their own file, as with any editor.
    }
    return 0;
}

int platformFlushFile(SystemFile file) {
    // This covers the file's content, not its name in the folder; platformFlushFolder is for that.
    return outcome(::fsync(fdOf(file)));
}

int platformCloseFile(SystemFile file) {
    return outcome(::close(fdOf(file)));
}

int platformReplaceFile(const std::string& from, const std::string& to) {
    // An existing `to` is replaced in one step, so its name never goes missing. Names on different
    // file systems give EXDEV.
    return outcome(::rename(from.c_str(), to.c_str()));
}

// The rename that refuses a taken name where the kernel has one, else a link
// (which never replaces) and the old name's removal.
int platformPlaceFile(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two mean that the file system or the kernel lacks this rename; any other error, EEXIST
    // for a taken name among them, is the answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

int platformRemoveFile(const std::string& path) {
    return outcome(::unlink(path.c_str()));
}

int platformMakeFolder(const std::string& path) {
    return outcome(::mkdir(path.c_str(), 0777));
}

int platformRemoveFolder(const std::string& path) {
    return outcome(::rmdir(path.c_str()));
}

int platformEnterFolder(const std::string& path) {
    return outcome(::chdir(path.c_str()));
}

int platformFullPath(const std::string& path, std::string& full) {
    if (!path.empty() && path[0] == '/') {
        full = path;
        return 0;
    }
    char* here = ::getcwd(nullptr, 0);
    if (!here) return errno;
    full = std::string(here) + (std::string(here) == "/" ? "" : "/") + path;
    std::free(here);
    return 0;
}

int platformFlushFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = outcome(::fsync(fd));
    ::close(fd);
    return err;
}

int platformCreateUnnamedFile(const std::string& folder, SystemFile& file) {
#if defined(__linux__) && defined(O_TMPFILE)
    // An unnamed file gets its name through /proc/self/fd, so without that folder none is made.
    // The question is asked once per process.
    static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
    if (!linkable) return ENOSYS;
    // O_TMPFILE takes the folder, not a file name. O_EXCL is left out because it would forbid
    // naming the file later.
    return openFile(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, file);
#else
    (void)folder;
    (void)file;
    return ENOSYS;
#endif
}

int platformNameUnnamedFile(SystemFile file, const std::string& path) {
    std::string self = "/proc/self/fd/" + std::to_string(fdOf(file));
    // The /proc entry is itself a link; AT_SYMLINK_FOLLOW makes linkat name the open file behind
    // it. A taken name fails with EEXIST.
    return outcome(::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW));
}

int platformCopyInKernel(SystemFile source, SystemFile target, std::uint64_t& offset, std::uint64_t& length) {
#if defined(__linux__)
    off_t in = static_cast<off_t>(offset), out = in;
    while (length > 0) {
        ssize_t n = ::copy_file_range(fdOf(source), &in, fdOf(target), &out, static_cast<std::size_t>(length), 0);
        if (n < 0 && errno == EINTR) continue;
        // Here the kernel cannot copy between these files, which is no failure: what is left goes
        // back to the caller. If 60 of 100 bytes from offset 0 were copied, `offset` is 60 and
        // `length` 40.
        if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) break;
        if (n < 0) return errno;
        if (n == 0) length = 0;  // the source got shorter meanwhile
        length -= static_cast<std::uint64_t>(n);
    }
    offset = static_cast<std::uint64_t>(in);
#else
    (void)source;
    (void)target;
    (void)offset;
    (void)length;
#endif
    return 0;
}

void platformDataStretch(SystemFile file, std::uint64_t at, std::uint64_t end, std::uint64_t& start,
                         std::uint64_t& stop) {
    start = at;  // a file system that cannot tell: all of it is data
    stop = end;
#if defined(SEEK_DATA) && defined(SEEK_HOLE)
    off_t data = ::lseek(fdOf(file), static_cast<off_t>(at), SEEK_DATA);
    if (data < 0) {
        // ENXIO means no data follows `at`, so the stretch is empty; other errors leave the whole
        // range as data.
        if (errno == ENXIO) start = end;
        return;
    }
    start = static_cast<std::uint64_t>(data);
    off_t hole = ::lseek(fdOf(file), data, SEEK_HOLE);
    // The end of the file counts as a hole. For 0 to 12288 with data at 4096 and a hole at 8192,
    // the stretch is 4096 to 8192.
    if (hole >= 0 && static_cast<std::uint64_t>(hole) < end) stop = static_cast<std::uint64_t>(hole);
#else
    (void)file;
#endif
}

// The lock is flock's on the folder itself: nothing is created, and the
// kernel lets it go when the process ends.
int platformLockFolder(const std::string& folder, SystemFile& lock) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = tryLock(fd);
    if (err != 0) {
        ::close(fd);
        return err;
    }
    // The descriptor stays open, since the lock lasts only as long as it does.
    lock = fd;
    return 0;
}

void platformUnlockFolder(SystemFile lock) {
    ::close(fdOf(lock));
}

long platformProcessId() {
    return static_cast<long>(::getpid());
}

bool platformProcessGone(long processId) {
    return processId != platformProcessId() && ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}
