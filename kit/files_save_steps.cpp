// The unnamed new file of a save, its sparse tail copy, and the sweep of temporary files a killed save left.
#include "kit/files_save_steps.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::size_t COPY_BUFFER_BYTES = 65536;

bool allDigits(const std::string& text) {
    return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Copies `length` bytes at `offset` through a buffer; gives the errno of a failure.
int copyRangeByHand(int source, int target, off_t offset, off_t length) {
    char buffer[COPY_BUFFER_BYTES];
    while (length > 0) {
        ssize_t n = ::pread(source, buffer, static_cast<std::size_t>(std::min<off_t>(length, sizeof buffer)), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;  // the source got shorter meanwhile
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::pwrite(target, buffer + done, static_cast<std::size_t>(n - done), offset + done);
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return errno;
            done += w;
        }
        offset += n;
        length -= n;
    }
    return 0;
}

// Copies `length` bytes at `offset` within the kernel where it can, by hand where it cannot.
int copyRange(int source, int target, off_t offset, off_t length) {
#if defined(__linux__)
    off_t in = offset, out = offset;
    while (length > 0) {
        ssize_t n = ::copy_file_range(source, &in, target, &out, static_cast<std::size_t>(length), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) break;
        if (n < 0) return errno;
        if (n == 0) return 0;
        length -= n;
    }
    return copyRangeByHand(source, target, in, length);
#else
    return copyRangeByHand(source, target, offset, length);
#endif
}

// The start of the next stretch of data from `at`, `end` when only a hole is left.
off_t nextData(int source, off_t at, off_t end) {
#if defined(SEEK_DATA)
    off_t data = ::lseek(source, at, SEEK_DATA);
    if (data >= 0) return data;
    if (errno == ENXIO) return end;
#else
    (void)source;
#endif
    return at;  // a file system that cannot tell: all of it is data
}

// The end of the stretch of data from `data`.
off_t dataEnd(int source, off_t data, off_t end) {
#if defined(SEEK_HOLE)
    off_t hole = ::lseek(source, data, SEEK_HOLE);
    if (hole >= 0) return std::min(hole, end);
#else
    (void)source;
    (void)data;
#endif
    return end;
}

// True when no process of this id runs any more.
bool processGone(long processId) {
    return processId != static_cast<long>(::getpid()) && ::kill(static_cast<pid_t>(processId), 0) != 0 &&
           errno == ESRCH;
}

}  // namespace

int createUnnamedFile(const std::string& folder) {
#if defined(__linux__) && defined(O_TMPFILE)
    static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
    if (!linkable) return -1;
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    return -1;
#endif
}

int linkUnnamedFile(int fd, const std::string& path) {
    std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int copyTailKeepingHoles(int source, int target, off_t from) {
    struct stat info {};
    if (::fstat(source, &info) != 0) return errno;
    off_t end = info.st_size;
    if (end <= from) return 0;
    if (::ftruncate(target, end) != 0) return errno;
    for (off_t at = from; at < end;) {
        off_t data = nextData(source, at, end);
        if (data >= end) break;
        off_t stop = dataEnd(source, data, end);
        int err = copyRange(source, target, data, stop - data);
        if (err != 0) return err;
        at = stop;
    }
    return 0;
}

bool isTemporaryName(const std::string& name, long& processId) {
    const std::string suffix = ".tmp";
    if (name.size() < 6 || name[0] != '.' || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    std::string stem = name.substr(0, name.size() - suffix.size());
    std::size_t serialDot = stem.rfind('.');
    if (serialDot == std::string::npos || serialDot == 0 || !allDigits(stem.substr(serialDot + 1))) return false;
    std::size_t pidDot = stem.rfind('.', serialDot - 1);
    if (pidDot == std::string::npos || pidDot < 2) return false;
    std::string pid = stem.substr(pidDot + 1, serialDot - pidDot - 1);
    if (!allDigits(pid)) return false;
    processId = std::stol(pid);
    return processId > 0;
}

void removeStaleTemporaries(const std::string& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return;
    std::string prefix = folder == "." ? "" : (folder.back() == '/' ? folder : folder + "/");
    while (dirent* entry = ::readdir(entries)) {
        long processId = 0;
        if (!isTemporaryName(entry->d_name, processId) || !processGone(processId)) continue;
        std::string path = prefix + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(entries);
}
