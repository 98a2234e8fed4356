// The file system calls of the file module on Windows: wide names, handles, and the system's errors as errno values.
#if defined(_WIN32)

// The program's headers come first: windows.h defines macros (DELETE among
// them) that would change the names they declare.
#include "platform/files/file_system.h"
#include "platform/platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cwchar>

namespace {

// A failure the table below has no errno for: the program takes it for a
// path or file access error (75), as it does any errno it has no number for.
constexpr int OTHER_FAILURE = EFAULT;

constexpr DWORD DISK_QUOTA_EXCEEDED = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack

struct SystemError {
    DWORD error;
    int errnoValue;
};

// clang-format off
const SystemError SYSTEM_ERRORS[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},          {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},           {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},            {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_ACCESS_DENIED, EACCES},           {ERROR_SHARING_VIOLATION, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES},          {ERROR_DELETE_PENDING, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},            {ERROR_NOT_READY, EIO},
    {ERROR_CRC, EIO},                        {ERROR_SEEK, EIO},
    {ERROR_SECTOR_NOT_FOUND, EIO},           {ERROR_WRITE_FAULT, EIO},
    {ERROR_READ_FAULT, EIO},                 {ERROR_GEN_FAILURE, EIO},
    {ERROR_IO_DEVICE, EIO},                  {ERROR_DEV_NOT_EXIST, ENODEV},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},        {ERROR_DISK_FULL, ENOSPC},
    {DISK_QUOTA_EXCEEDED, ENOSPC},           {ERROR_FILE_TOO_LARGE, EFBIG},
    {ERROR_FILE_EXISTS, EEXIST},             {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_INVALID_NAME, EINVAL},            {ERROR_BAD_PATHNAME, EINVAL},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}, {ERROR_NO_UNICODE_TRANSLATION, EILSEQ},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},       {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},     {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_NOT_SAME_DEVICE, EXDEV},          {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
    {ERROR_NOT_SUPPORTED, ENOTSUP},          {ERROR_INVALID_FUNCTION, ENOTSUP},
};
// clang-format on

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD MOST_BYTES_A_CALL = 1u << 30;

int errnoOf(DWORD error) {
    for (const SystemError& known : SYSTEM_ERRORS) {
        if (known.error == error) return known.errnoValue;
    }
    return OTHER_FAILURE;
}

int lastError() {
    return errnoOf(GetLastError());
}

// 0, or the errno of the call that gave `done`.
int outcome(BOOL done) {
    return done ? 0 : lastError();
}

HANDLE handleOf(SystemFile file) {
    return reinterpret_cast<HANDLE>(file);
}

SystemFile fileOf(HANDLE handle) {
    return reinterpret_cast<SystemFile>(handle);
}

// The UTF-16 form of a name; EILSEQ when its bytes are no UTF-8.
int wideName(const std::string& name, std::wstring& wide) {
    wide.clear();
    if (name.empty()) return 0;
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), nullptr,
                                     0);
    if (length <= 0) return EILSEQ;
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), wide.data(), length);
    return 0;
}

std::string utf8Name(const wchar_t* wide, std::size_t length) {
    if (length == 0) return "";
    int size = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string name(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), name.data(), size, nullptr, nullptr);
    return name;
}

// Opens `path` with CreateFileW; every other program may go on reading,
// writing, renaming and removing it meanwhile.
int openHandle(const std::string& path, DWORD access, DWORD disposition, DWORD flags, HANDLE& handle) {
    std::wstring wide;
    if (int err = wideName(path, wide)) return err;
    handle = CreateFileW(wide.c_str(), access, SHARE_ALL, nullptr, disposition, flags, nullptr);
    return handle == INVALID_HANDLE_VALUE ? lastError() : 0;
}

bool isLinkTag(DWORD tag) {
    return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT;
}

// What an open handle is: a console or a port is a device, a pipe a FIFO;
// among the reparse points only symbolic links and junctions are links (a file
// a cloud service keeps is a file).
int statusOfHandle(HANDLE handle, EntryStatus& status) {
    status = EntryStatus{};
    DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_CHAR) status.kind = EntryKind::DEVICE;
    if (type == FILE_TYPE_PIPE) status.kind = EntryKind::FIFO;
    if (type != FILE_TYPE_DISK) return 0;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) return lastError();
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && isLinkTag(tag.ReparseTag)) {
        status.kind = EntryKind::LINK;
    } else if (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        status.kind = EntryKind::FOLDER;
    } else {
        status.kind = EntryKind::REGULAR;
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle, &size)) return lastError();
        status.size = static_cast<std::uint64_t>(size.QuadPart);
    }
    return 0;
}

// The folder part of `path`: "" or ending in '/' or '\'.
std::string folderPart(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// `path` with the name of its entry as the folder holds it, letter case
// included; `path` itself when there is none.
std::string nameAsHeld(const std::string& path) {
    std::wstring wide;
    if (path.find_first_of("*?") != std::string::npos || wideName(path, wide) != 0) return path;
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(wide.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return path;
    FindClose(find);
    return folderPart(path) + utf8Name(found.cFileName, std::wcslen(found.cFileName));
}

// A path from GetFinalPathNameByHandleW in the form every call takes: no
// "\\?\" prefix, '/' between folders.
std::string plainPath(std::string path) {
    if (path.rfind("\\\\?\\UNC\\", 0) == 0) path = "\\\\" + path.substr(8);
    else if (path.rfind("\\\\?\\", 0) == 0) path = path.substr(4);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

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

// The failure of a listing that found nothing, as the folder itself tells it:
// a missing folder or no folder is said so whatever the search said (some
// systems call a file in its place an invalid name), an empty one is no failure.
int listingFailure(std::string folder, DWORD error) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') && folder[folder.size() - 2] != ':') {
        folder.pop_back();  // "F/" names no file even where F is one
    }
    EntryStatus status;
    if (int err = platformEntryStatus(folder, true, status)) return err;
    if (status.kind != EntryKind::FOLDER) return ENOTDIR;
    return error == ERROR_FILE_NOT_FOUND ? 0 : errnoOf(error);
}

}  // namespace

int platformEntryStatus(const std::string& path, bool followLinks, EntryStatus& status) {
    DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (int err = openHandle(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, flags, handle)) return err;
    int err = statusOfHandle(handle, status);
    CloseHandle(handle);
    return err;
}

int platformFileStatus(SystemFile file, EntryStatus& status) {
    return statusOfHandle(handleOf(file), status);
}

int platformListFolder(const std::string& folder, std::vector<std::string>& names) {
    std::wstring pattern;
    bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    if (int err = wideName(folder + (separated ? "*" : "/*"), pattern)) return err;
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return listingFailure(folder, GetLastError());
    do {
        std::string name = utf8Name(found.cFileName, std::wcslen(found.cFileName));
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(find, &found));
    DWORD error = GetLastError();
    FindClose(find);
    return error == ERROR_NO_MORE_FILES ? 0 : errnoOf(error);
}

int platformResolveLinks(const std::string& path, std::string& resolved) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (int err = openHandle(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, handle)) {
        return err;
    }
    std::wstring whole(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, whole.data(), static_cast<DWORD>(whole.size()), 0);
    if (length >= whole.size()) {
        whole.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, whole.data(), static_cast<DWORD>(whole.size()), 0);
    }
    int err = length == 0 || length >= whole.size() ? lastError() : 0;
    CloseHandle(handle);
    if (err == 0) resolved = plainPath(utf8Name(whole.data(), length));
    return err;
}

// The read-only attribute is asked for first: a system that lets its owner
// write such a file all the same (Wine run by root) still keeps it as it is.
int platformCheckWritable(const std::string& path) {
    std::wstring wide;
    if (int err = wideName(path, wide)) return err;
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return EACCES;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (int err = openHandle(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, handle)) return err;
    CloseHandle(handle);
    return 0;
}

int platformOpenForReading(const std::string& path, SystemFile& file) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    int err = openHandle(path, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, handle);
    if (err == 0) file = fileOf(handle);
    return err;
}

// CREATE_NEW with FILE_FLAG_OPEN_REPARSE_POINT: a link of the name, even one
// that leads nowhere, is a name that exists, never a way to create its target.
int platformCreateExclusively(const std::string& path, SystemFile& file) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    int err = openHandle(path, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, handle);
    if (err == 0) file = fileOf(handle);
    return err;
}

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

int platformReadAt(SystemFile file, std::uint64_t offset, char* buffer, std::size_t size, std::size_t& got) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD want = size < MOST_BYTES_A_CALL ? static_cast<DWORD>(size) : MOST_BYTES_A_CALL;
    DWORD n = 0;
    got = 0;
    if (!ReadFile(handleOf(file), buffer, want, &n, &at)) return GetLastError() == ERROR_HANDLE_EOF ? 0 : lastError();
    got = n;
    return 0;
}

int platformWriteAt(SystemFile file, std::uint64_t offset, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + done);
        at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
        DWORD want = size - done < MOST_BYTES_A_CALL ? static_cast<DWORD>(size - done) : MOST_BYTES_A_CALL;
        DWORD n = 0;
        if (!WriteFile(handleOf(file), data + done, want, &n, &at)) return lastError();
        done += n;
    }
    return 0;
}

int platformSetFileSize(SystemFile file, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return outcome(SetFileInformationByHandle(handleOf(file), FileEndOfFileInfo, &end, sizeof end));
}

// A new file in the folder takes the folder's permissions, as the old one did.
int platformTakeOverOwner(SystemFile, const EntryStatus&) {
    return 0;
}

int platformFlushFile(SystemFile file) {
    return outcome(FlushFileBuffers(handleOf(file)));
}

int platformCloseFile(SystemFile file) {
    return outcome(CloseHandle(handleOf(file)));
}

int platformReplaceFile(const std::string& from, const std::string& to) {
    std::wstring wideFrom, wideTo;
    if (int err = wideName(from, wideFrom)) return err;
    if (int err = wideName(nameAsHeld(to), wideTo)) return err;
    return outcome(MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

int platformPlaceFile(const std::string& from, const std::string& to) {
    std::wstring wideFrom, wideTo;
    if (int err = wideName(from, wideFrom)) return err;
    if (int err = wideName(to, wideTo)) return err;
    return outcome(MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_WRITE_THROUGH));
}

// A file, or a link of any kind as itself: a junction or a link to a folder
// is removed as a folder entry that holds nothing. A real folder is refused as
// unlink refuses it.
int platformRemoveFile(const std::string& path) {
    std::wstring wide;
    if (int err = wideName(path, wide)) return err;
    if (DeleteFileW(wide.c_str())) return 0;
    int err = lastError();
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return err;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return EISDIR;
    return outcome(RemoveDirectoryW(wide.c_str()));
}

int platformMakeFolder(const std::string& path) {
    std::wstring wide;
    if (int err = wideName(path, wide)) return err;
    return outcome(CreateDirectoryW(wide.c_str(), nullptr));
}

// MoveFileExW with MOVEFILE_WRITE_THROUGH has put the folder's entry on the disk already.
int platformFlushFolder(const std::string&) {
    return 0;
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

#endif
