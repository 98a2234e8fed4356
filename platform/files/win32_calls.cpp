// What the Win32 file system calls share: the table of the system's errors as errno values, wide names, opening.
#include "platform/files/win32_calls.h"

#include <cerrno>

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

}  // namespace

// The result is never 0, not even for an error code of 0, which the table does not list; a caller
// that got here always reports a failure.
int errnoOf(DWORD error) {
    for (const SystemError& known : SYSTEM_ERRORS) {
        if (known.error == error) return known.errnoValue;
    }
    return OTHER_FAILURE;
}

// Must come right after the failed call, before another Win32 call such as CloseHandle can change
// the thread's last error.
int lastError() {
    return errnoOf(GetLastError());
}

int outcome(BOOL done) {
    return done ? 0 : lastError();
}

int wideName(const std::string& name, std::wstring& wide) {
    wide.clear();
    // MultiByteToWideChar treats a length of 0 as an error, so an empty name is answered here.
    if (name.empty()) return 0;
    // The first call only counts: two bytes of UTF-8 for "é" need one wide character. The length
    // passed leaves out the terminator, which the string adds itself.
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), nullptr,
                                     0);
    // MB_ERR_INVALID_CHARS makes malformed UTF-8 fail here instead of turning into a different
    // name.
    if (length <= 0) return EILSEQ;
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()), wide.data(), length);
    return 0;
}

std::string utf8Name(const wchar_t* wide, std::size_t length) {
    if (length == 0) return "";
    // `length` is counted in wide characters and needs no terminator. With flags 0 an unpaired
    // surrogate becomes the replacement character, so such a name does not convert back to the
    // same one.
    int size = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string name(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), name.data(), size, nullptr, nullptr);
    return name;
}

int openHandle(const std::string& path, DWORD access, DWORD disposition, DWORD flags, HANDLE& handle) {
    std::wstring wide;
    if (int err = wideName(path, wide)) return err;
    handle = CreateFileW(wide.c_str(), access, SHARE_ALL, nullptr, disposition, flags, nullptr);
    return handle == INVALID_HANDLE_VALUE ? lastError() : 0;
}
