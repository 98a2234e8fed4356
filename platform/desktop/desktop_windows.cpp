// The desktop on Windows: the wide command line, the console or a message box, the known folders.
#include "platform/desktop/desktop_system.h"
#include "platform/windows/windows_text.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <array>

namespace {

constexpr DWORD NO_FLAGS = 0;
constexpr std::size_t LONG_PATH = 32768;  // the longest path Windows takes, in wide characters

std::wstring wideOf(const std::string& utf8) {
    if (utf8.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, NO_FLAGS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, NO_FLAGS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string utf8Of(const wchar_t* wide) {
    int length = WideCharToMultiByte(CP_UTF8, NO_FLAGS, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, NO_FLAGS, wide, -1, utf8.data(), length, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}

bool usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Writes to a console as wide characters, to a file or pipe as the UTF-8 bytes.
bool writeTo(HANDLE handle, const std::string& text) {
    DWORD mode = 0;
    DWORD written = 0;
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
    if (length == 0 || length > path.size()) return {};
    std::string folder = utf8Of(path.data());
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

// The folder the running program's .exe lies in, without a final separator.
std::string programFolder() {
    std::wstring path(LONG_PATH, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    std::size_t separator = path.find_last_of(L"\\/");
    if (separator != std::wstring::npos) path.resize(separator);
    return utf8Of(path.c_str());
}

}  // namespace

DesktopFacts desktopFacts() {
    DesktopFacts facts;
    facts.system = DesktopSystem::WINDOWS;
    facts.roamingData = knownFolder(FOLDERID_RoamingAppData);
    facts.pictures = knownFolder(FOLDERID_Pictures);
    facts.temporary = temporaryFolder();
    facts.programFolder = programFolder();
    return facts;
}

std::vector<std::string> desktopArguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide && i < count; ++i) arguments.push_back(utf8Of(wide[i]));
    LocalFree(wide);
    return arguments;
}

void desktopTell(Told kind, const std::string& title, const std::string& text) {
    HANDLE own = GetStdHandle(kind == Told::OUTPUT ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (usable(own) && writeTo(own, withWindowsLineEnds(text))) return;
    if (writeToParentConsole(withWindowsLineEnds(text))) return;
    UINT icon = kind == Told::OUTPUT ? MB_ICONINFORMATION : MB_ICONERROR;
    MessageBoxW(nullptr, wideOf(laidOutForMessageBox(text)).c_str(), wideOf(title).c_str(), MB_OK | icon);
}
