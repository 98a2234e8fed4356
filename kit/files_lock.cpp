// The advisory lock of a folder, the system's own, waited for a few seconds at most.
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

#include "platform/files/file_system.h"

namespace {

constexpr auto RETRY_PAUSE = std::chrono::milliseconds(2);

// A file system that has no such locks (some network ones refuse them on a
// folder): the program still runs there, as a single copy would.
bool offersNoLock(int err) {
    return err == EBADF || err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder, int patienceMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    FileInHand hand(folder);
    SystemFile lock = NO_FILE;
    int err = platformLockFolder(folder, lock);
    while (err == EWOULDBLOCK && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(RETRY_PAUSE);
        err = platformLockFolder(folder, lock);
    }
    if (err == EWOULDBLOCK) throw ProgramError{ERROR_PERMISSION_DENIED, {folder, EWOULDBLOCK, ""}};
    if (offersNoLock(err)) return;  // the step goes ahead unlocked, as it would on DOS
    if (err != 0) raiseFileError(err == ENOENT ? ENOTDIR : err);
    handle = lock;
}

FolderLock::~FolderLock() {
    if (handle != NO_FILE) platformUnlockFolder(handle);
}

#endif
