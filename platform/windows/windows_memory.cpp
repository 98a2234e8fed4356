// The machine's available memory for the platform seam, as Windows gives it (the window on Windows).
// The seam first: windows.h defines DELETE, one of the PC keys' names.
#include "platform/platform.h"

#include <windows.h>

std::uint64_t platformFreeMemoryBytes() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 0;
    return status.ullAvailPhys;
}
