// The clock and the memory figure of the platform seam in the page: the browser's local time, the heap's room.
#include <emscripten/heap.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/clock_text.h"
#include "platform/platform.h"
#include "platform/web/web_page.h"

namespace {

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

}  // namespace

std::string platformDateText() {
    return dateTextOf(localNow());
}

std::string platformTimeText() {
    return timeTextOf(localNow());
}

double platformSecondsOfDay() {
    auto now = std::chrono::system_clock::now();
    std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&whole, &tm);
    double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + fraction;
}

// The room the program's heap still has: what it may grow into, and what it
// holds free already.
std::uint64_t platformFreeMemoryBytes() {
    std::uint64_t end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::uint64_t room = emscripten_get_heap_max() > end ? emscripten_get_heap_max() - end : 0;
    std::uint64_t bytes = room + static_cast<std::uint64_t>(mallinfo().fordblks);
    webPageNoteFreeKb(bytes / 1024);
    return bytes;
}
