// The memory figure of the platform seam in the page: the room the heap has.
#include <emscripten/heap.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>

#include "platform/platform.h"
#include "platform/web/web_page.h"

// The room the program's heap still has: what it may grow into, and what it
// holds free already.
std::uint64_t platformFreeMemoryBytes() {
    std::uint64_t end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::uint64_t room = emscripten_get_heap_max() > end ? emscripten_get_heap_max() - end : 0;
    std::uint64_t bytes = room + static_cast<std::uint64_t>(mallinfo().fordblks);
    webPageNoteFreeKb(bytes / 1024);
    return bytes;
}
