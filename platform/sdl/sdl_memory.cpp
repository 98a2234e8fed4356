// The machine's available memory for the platform seam, as /proc/meminfo gives it.
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace {

const char* const MEMINFO_PATH = "/proc/meminfo";
const char* const MEM_AVAILABLE_FIELD = "MemAvailable:";

// The kB figure of one /proc/meminfo line, or 0 when it is not the field's line.
std::uint64_t kilobytesOfLine(const std::string& line, const std::string& field) {
    if (line.compare(0, field.size(), field) != 0) return 0;
    std::istringstream rest(line.substr(field.size()));
    std::uint64_t kilobytes = 0;
    rest >> kilobytes;
    return kilobytes;
}

}  // namespace

std::uint64_t platformFreeMemoryBytes() {
    std::ifstream meminfo(MEMINFO_PATH);
    std::string line;
    while (std::getline(meminfo, line)) {
        std::uint64_t kilobytes = kilobytesOfLine(line, MEM_AVAILABLE_FIELD);
        if (kilobytes != 0) return kilobytes * 1024;
    }
    return 0;
}
