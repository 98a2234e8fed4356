// The page around the canvas: window.kestrano for whoever watches the program, and the line under the canvas.
#include "platform/web/web_page.h"

#include <emscripten.h>

namespace {

// The first key wait is the moment the menu is on screen; its time since the
// page was opened is kept as firstKeyWaitMs, and that of the latest key wait
// as lastKeyWaitMs. The page hears of each change (Module.kestranoOnState).
EM_JS(void, setPageState, (const char* state), {
    const page = window.kestrano || (window.kestrano = {});
    page.state = UTF8ToString(state);
    if (page.state === "key") page.lastKeyWaitMs = performance.now();
    if (page.state === "key" && page.firstKeyWaitMs === undefined) page.firstKeyWaitMs = performance.now();
    if (page.state === "pause" && page.firstPauseMs === undefined) page.firstPauseMs = performance.now();
    if (page.state === "running" && page.firstRunMs === undefined) page.firstRunMs = performance.now();
    if (Module.kestranoOnState) Module.kestranoOnState(page.state);
});

EM_JS(void, setPageKeys, (double pendingKeys, double keysTaken), {
    const page = window.kestrano || (window.kestrano = {});
    page.pendingKeys = pendingKeys;
    page.keysTaken = keysTaken;
});

EM_JS(void, setPageFreeKb, (double kilobytes), {
    (window.kestrano || (window.kestrano = {})).freeKb = kilobytes;
});

EM_JS(int, isStopped, (), {
    return Module.kestranoStopped ? 1 : 0;
});

EM_JS(void, setPageLine, (const char* text), {
    const line = document.getElementById("status");
    if (line) line.textContent = UTF8ToString(text);
});

}  // namespace

void webPageSetState(const char* state) { setPageState(state); }

void webPageNoteKeys(std::size_t pendingKeys, std::uint64_t keysTaken) {
    setPageKeys(static_cast<double>(pendingKeys), static_cast<double>(keysTaken));
}

void webPageNoteFreeKb(std::uint64_t kilobytes) { setPageFreeKb(static_cast<double>(kilobytes)); }

void webPageShowLine(const std::string& text) { setPageLine(text.c_str()); }

bool webPageStopped() { return isStopped() != 0; }
