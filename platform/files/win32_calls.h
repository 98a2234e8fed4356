// What the Win32 file system calls share: the system's errors as errno values, wide names, handles.
#pragma once

#include <string>

#include "platform/files/file_system.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// Every other program may go on reading, writing, renaming and removing a file the program has open.
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The errno value of a Win32 error (of GetLastError()).
int errnoOf(DWORD error);

// The errno value of the last Win32 error.
int lastError();

// 0, or the errno of the call that gave `done`.
int outcome(BOOL done);

inline HANDLE handleOf(SystemFile file) {
    return reinterpret_cast<HANDLE>(file);
}

inline SystemFile fileOf(HANDLE handle) {
    return reinterpret_cast<SystemFile>(handle);
}

// The UTF-16 form of a name; EILSEQ when its bytes are no UTF-8.
int wideName(const std::string& name, std::wstring& wide);

// The UTF-8 form of `length` UTF-16 characters.
std::string utf8Name(const wchar_t* wide, std::size_t length);

// Opens `path` with CreateFileW, shared with every other program (SHARE_ALL).
int openHandle(const std::string& path, DWORD access, DWORD disposition, DWORD flags, HANDLE& handle);
