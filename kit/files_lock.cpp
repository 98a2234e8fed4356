// The advisory lock of a folder: flock on the folder itself, waited for a few seconds at most.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "kit/files.h"
#include "kit/program_error.h"

#if defined(__EMSCRIPTEN__)

// The page's folder belongs to one tab, which runs one copy of the program.
FolderLock::FolderLock(const std::string&, int) {}
FolderLock::~FolderLock() {}

#else

#include <sys/file.h>

namespace {

constexpr auto RETRY_PAUSE = std::chrono::milliseconds(2);

// Tries for the lock until the deadline; gives the errno of a failure, 0 when held.
int lockBefore(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return errno;
        if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
        std::this_thread::sleep_for(RETRY_PAUSE);
    }
}

// A file system that has no such locks (some network ones refuse them on a
// folder): the program still runs there, as a single copy would.
bool offersNoLock(int err) {
    return err == EBADF || err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder, int patienceMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    FileInHand hand(folder);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) raiseFileError(errno == ENOENT ? ENOTDIR : errno);
    int err = lockBefore(fd, deadline);
    if (err != 0) ::close(fd);
    if (err == EWOULDBLOCK) throw ProgramError{ERROR_PERMISSION_DENIED, {folder, EWOULDBLOCK, ""}};
    if (offersNoLock(err)) return;  // the step goes ahead unlocked, as it would on DOS
    if (err != 0) raiseFileError(err);
    handle = fd;
}

FolderLock::~FolderLock() {
    if (handle >= 0) ::close(handle);  // closing the folder lets the lock go
}

#endif
