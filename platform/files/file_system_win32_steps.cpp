// The Win32 calls beyond files and names: the save steps Windows lacks, the folder lock, processes, streams.
// The program's headers come first: windows.h defines macros (DELETE among
// them) that would change the names they declare.
#include "platform/files/file_system.h"
#include "platform/platform.h"
// The shared Win32 helpers bring windows.h, so they come after the program's own headers.
#include "platform/files/win32_calls.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

namespace {

// The name of the mutex that stands for a folder's lock: the volume and the
// folder's number on it, so that every way to the folder gives the same name.
int lockNameOf(const std::string& folder, std::wstring& name) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (int err = openHandle(folder, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, handle)) {
        return err;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    int err = outcome(GetFileInformationByHandle(handle, &info));
    CloseHandle(handle);
    if (err == 0 && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) err = ENOTDIR;
    if (err != 0) return err;
    wchar_t text[64];
    std::swprintf(text, sizeof text / sizeof *text, L"Local\\KESTRANO-FOLDER-%08lX-%08lX%08lX",
                  static_cast<unsigned long>(info.dwVolumeSerialNumber),
                  static_cast<unsigned long>(info.nFileIndexHigh), static_cast<unsigned long>(info.nFileIndexLow));
    name = text;
    return 0;
}

}  // namespace

int platformOpenOutput(const std::string& path, bool create, SystemFile& file) {
    if (create) return platformCreateExclusively(path, file);
    HANDLE handle = INVALID_HANDLE_VALUE;
    int err = openHandle(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, handle);
    if (err == 0) file = fileOf(handle);
    return err;
}

int platformStreamOf(SystemFile file, std::FILE*& stream) {
    int fd = _open_osfhandle(file, _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        int err = errno;
        CloseHandle(handleOf(file));
        return err;
    }
    stream = _fdopen(fd, "wb");
    if (stream) return 0;
    int err = errno;
    _close(fd);  // and the handle with it
    return err;
}

int platformCreateNewFile(const std::string& name) {
    SystemFile file = NO_FILE;
    int err = platformCreateExclusively(name, file);
    int fd = err == 0 ? _open_osfhandle(file, _O_WRONLY | _O_BINARY) : -1;
    if (err == 0 && fd < 0) {
        err = errno;
        platformCloseFile(file);
        platformRemoveFile(name);  // made just now, and by this call
    }
    if (err != 0) errno = err;
    return fd;
}

int platformCreateUnnamedFile(const std::string&, SystemFile&) {
    return ENOSYS;
}

int platformNameUnnamedFile(SystemFile, const std::string&) {
    return ENOSYS;
}

// The kernel copies nothing here: all of it is copied by hand.
int platformCopyInKernel(SystemFile, SystemFile, std::uint64_t&, std::uint64_t&) {
    return 0;
}

// Holes are not asked for: all of the file counts as data.
void platformDataStretch(SystemFile, std::uint64_t at, std::uint64_t end, std::uint64_t& start, std::uint64_t& stop) {
    start = at;
    stop = end;
}

// The lock is a named mutex that stands for the folder: nothing is created in
// it, every copy of the program in this session sees it, and the system lets
// it go when the process ends, however it ends.
int platformLockFolder(const std::string& folder, SystemFile& lock) {
    std::wstring name;
    if (int err = lockNameOf(folder, name)) return err;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) return lastError();
    DWORD waited = WaitForSingleObject(mutex, 0);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        lock = fileOf(mutex);
        return 0;
    }
    int err = waited == WAIT_TIMEOUT ? EWOULDBLOCK : lastError();
    CloseHandle(mutex);
    return err;
}

void platformUnlockFolder(SystemFile lock) {
    ReleaseMutex(handleOf(lock));
    CloseHandle(handleOf(lock));
}

long platformProcessId() {
    return static_cast<long>(GetCurrentProcessId());
}

// A process that cannot be opened for lack of rights still runs; only an id
// the system does not know is gone.
bool platformProcessGone(long processId) {
    if (processId == platformProcessId()) return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
    if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
    bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}
