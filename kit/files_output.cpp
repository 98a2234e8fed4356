// A tool's output written as it goes: a regular file or refused, opened without waiting.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kit/files.h"
#include "kit/files_faults.h"
#include "kit/program_error.h"

namespace {

// The output as it stands: false when nothing stands under the name. A regular file, or a link to
// one, is fine; anything else, a link that leads nowhere included, is refused.
bool outputExists(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) {
        if (errno == ENOENT) return false;
        raiseFileError(errno);
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) raiseNoRegularFile(path);
    return true;
}

// Opens what outputExists found, or creates it afresh; never blocks, never follows a link to create.
int openOutput(const std::string& path, bool exists) {
    int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL);
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) raiseFileError(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // swapped for something else meanwhile
        ::close(fd);
        raiseNoRegularFile(path);
    }
    return fd;
}

}  // namespace

std::FILE* openOutputExactly(const std::string& path) {
    FileInHand hand(path);
    int fd = openOutput(path, outputExists(path));
    int flags = ::fcntl(fd, F_GETFL);
    std::FILE* stream = nullptr;
    if (::ftruncate(fd, 0) == 0 && flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
        stream = ::fdopen(fd, "wb");
    }
    if (!stream) {
        int err = errno;
        ::close(fd);
        raiseFileError(err);
    }
    return stream;
}
