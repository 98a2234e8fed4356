// Where a new window opens beside the program's others on Windows: cascaded, a step for each other copy's window.
#include "platform/window_place.h"

#include <windows.h>

#include <string>

namespace {

struct Search {
    std::wstring title;
    int others = 0;
};

// Counts the visible top-level windows of the title that belong to another process.
BOOL CALLBACK countOthers(HWND window, LPARAM found) {
    Search& search = *reinterpret_cast<Search*>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    std::wstring title(search.title.size() + 2, L'\0');
    int length = GetWindowTextW(window, title.data(), static_cast<int>(title.size()));
    if (length >= 0 && title.substr(0, static_cast<std::size_t>(length)) == search.title) ++search.others;
    return TRUE;
}

}  // namespace

WindowOffset newWindowOffset(const char* title) {
    Search search;
    for (const char* c = title; *c; ++c) search.title.push_back(static_cast<wchar_t>(*c));  // an ASCII title
    EnumWindows(countOthers, reinterpret_cast<LPARAM>(&search));
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
    return {search.others * step, search.others * step};
}
