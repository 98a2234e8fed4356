// The Windows desktop for the programs: the wide command line, the console or a message box, the known folders.
#include "platform/windows/windows_desktop.h"
#include "platform/windows/windows_text.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <array>

namespace {

constexpr DWORD NO_FLAGS = 0;
constexpr std::size_t LONG_PATH = 32768;  // the longest path Windows takes, in wide characters
constexpr int SCRATCH_TRIES = 100;        // names tried for a scratch folder before giving up

// The first call only measures, the second fills. The length is passed explicitly, so no
// terminating zero is counted; empty text returns early because MultiByteToWideChar treats a
// length of 0 as an error.
std::wstring wideOf(const std::string& utf8) {
    if (utf8.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, NO_FLAGS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, NO_FLAGS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

// A length of -1 makes Windows count the terminating zero too: "ab" measures 3 and is cut back to
// 2 at the end. A measure of 1 is an empty string and 0 a failure, and both give "".
std::string utf8Of(const wchar_t* wide) {
    int length = WideCharToMultiByte(CP_UTF8, NO_FLAGS, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, NO_FLAGS, wide, -1, utf8.data(), length, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

// The system's message for an error code, without its line break.
std::string messageOf(DWORD error) {
    wchar_t* text = nullptr;
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER Windows allocates the text itself and stores its address
    // through the cast pointer, hence the LocalFree below; an error without a message falls back
    // to its number.
    if (FormatMessageW(flags, nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr) == 0) {
        return "error " + std::to_string(error);
    }
    std::string message = utf8Of(text);
    LocalFree(text);
    // The full stop goes too: "Access is denied.\r\n" becomes "Access is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
        message.pop_back();
    }
    return message;
}

// Windows reports a missing handle in two ways: GetStdHandle may give null, while CreateFileW and
// FindFirstFileW give INVALID_HANDLE_VALUE.
bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Writes to a console as wide characters, to a file or pipe as the UTF-8 bytes.
bool writeTo(HANDLE handle, const std::string& text) {
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds for a console handle alone, so it serves as the test; the mode
    // itself goes unused.
    if (GetConsoleMode(handle, &mode)) {
        std::wstring wide = wideOf(text);
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
    }
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

// The console of the program that started this one, when it has one: a window program gets none of its own.
bool writeToParentConsole(const std::string& text) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    bool written = usable(console) && writeTo(console, text);
    if (usable(console)) CloseHandle(console);
    return written;
}

// A known folder's path, "" when Windows has none.
std::string knownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) folder = utf8Of(path);
    CoTaskMemFree(path);
    return folder;
}

std::string temporaryFolder() {
    std::array<wchar_t, MAX_PATH + 1> path{};
    DWORD length = GetTempPathW(static_cast<DWORD>(path.size()), path.data());
    // A buffer too small makes GetTempPathW return the size it needs, so a length past the array
    // means there is no path in it to use.
    if (length == 0 || length > path.size()) return {};
    std::string folder = utf8Of(path.data());
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

}  // namespace

std::vector<std::string> windowsArguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide && i < count; ++i) arguments.push_back(utf8Of(wide[i]));
    // The pointers and strings of the argument list share one block, so one call frees them all.
    LocalFree(wide);
    return arguments;
}

void windowsTell(Told kind, const std::string& title, const std::string& text) {
    HANDLE own = GetStdHandle(kind == Told::OUTPUT ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (usable(own) && writeTo(own, withWindowsLineEnds(text))) return;
    if (writeToParentConsole(withWindowsLineEnds(text))) return;
    UINT icon = kind == Told::OUTPUT ? MB_ICONINFORMATION : MB_ICONERROR;
    MessageBoxW(nullptr, wideOf(laidOutForMessageBox(text)).c_str(), wideOf(title).c_str(), MB_OK | icon);
}

std::string windowsProgramFolder() {
    std::wstring path(LONG_PATH, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // Cut to the path's real length, then at the last separator: "C:\Games\k.exe" becomes
    // "C:\Games".
    path.resize(length);
    std::size_t separator = path.find_last_of(L"\\/");
    if (separator != std::wstring::npos) path.resize(separator);
    return utf8Of(path.c_str());
}

std::string windowsPlayerFolder(PlayerFolder which) {
    switch (which) {
        case PlayerFolder::ROAMING_DATA: return knownFolder(FOLDERID_RoamingAppData);
        case PlayerFolder::PICTURES: return knownFolder(FOLDERID_Pictures);
        case PlayerFolder::TEMPORARY: return temporaryFolder();
    }
    return {};
}

std::string windowsFullPath(const std::string& path) {
    std::wstring wide = wideOf(path);
    DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    // The first call counts the terminating zero, the second does not: "C:\Games\a.txt" gives 15,
    // then 14. A second length as large as the buffer therefore means the path did not fit.
    length = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (length == 0 || length >= full.size()) return path;
    full.resize(length);
    return utf8Of(full.c_str());
}

bool windowsEnterFolder(const std::string& path, std::string& why) {
    if (SetCurrentDirectoryW(wideOf(path).c_str())) return true;
    why = messageOf(GetLastError());
    return false;
}

bool windowsMakeScratchFolder(const std::string& stem, std::string& path, std::string& why) {
    std::string temporary = temporaryFolder();
    if (temporary.empty()) {
        why = "Windows names no temporary folder";
        return false;
    }
    // Starting from this error lets the loop begin. Only a taken name leads to the next serial, as
    // in stem.4120.0, then stem.4120.1; any other error ends the search at once, and its message
    // goes into `why`.
    DWORD error = ERROR_ALREADY_EXISTS;
    for (int serial = 0; serial < SCRATCH_TRIES && error == ERROR_ALREADY_EXISTS; ++serial) {
        path = temporary + "\\" + stem + "." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(serial);
        if (CreateDirectoryW(wideOf(path).c_str(), nullptr)) return true;
        error = GetLastError();
    }
    why = messageOf(error);
    return false;
}

void windowsRemoveScratchFolder(const std::string& path) {
    std::wstring folder = wideOf(path);
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (usable(search)) {
        do {
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;  // "." and "..", or a folder
            std::wstring file = folder + L"\\" + entry.cFileName;
            // DeleteFileW refuses a read-only file, so the attribute is cleared first.
            SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(file.c_str());
        } while (FindNextFileW(search, &entry));
        // The open search would hold the folder, so it is closed before the removal.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}
