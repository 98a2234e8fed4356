// The file system calls of the file module on Windows: what stands under a name, open files, names in a folder.
// The program's headers come first: windows.h defines macros (DELETE among
// them) that would change the names they declare.
#include "platform/files/file_system.h"
#include "platform/files/win32_calls.h"
#include "platform/files/windows_names.h"

#include <cerrno>
#include <cwchar>

namespace {

constexpr DWORD MOST_BYTES_A_CALL = 1u << 30;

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

bool platformHoldsFileName(const std::string& fileName) {
    return windowsHoldsFileName(fileName);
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

int platformRemoveFolder(const std::string& path) {
    std::wstring wide;
    if (int err = wideName(path, wide)) return err;
    return outcome(RemoveDirectoryW(wide.c_str()));
}

int platformEnterFolder(const std::string& path) {
    std::wstring wide;
    if (int err = wideName(path, wide)) return err;
    return outcome(SetCurrentDirectoryW(wide.c_str()));
}

int platformFullPath(const std::string& path, std::string& full) {
    std::wstring wide;
    if (int err = wideName(path, wide)) return err;
    DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return lastError();
    std::wstring whole(length, L'\0');
    length = GetFullPathNameW(wide.c_str(), length, whole.data(), nullptr);
    if (length == 0 || length >= whole.size()) return lastError();
    full = utf8Name(whole.data(), length);
    return 0;
}

// MoveFileExW with MOVEFILE_WRITE_THROUGH has put the folder's entry on the disk already.
int platformFlushFolder(const std::string&) {
    return 0;
}
