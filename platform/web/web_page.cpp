// The page around the canvas: the state the program reports to the page's bridge, and the line under the canvas.
#include "platform/web/web_page.h"

#include <emscripten.h>

namespace {

// The page's watched state takes the times of the states' first moments
// (platform/web/page/bridge.js).
EM_JS(void, setPageState, (const char* state), { Module.kestrano.state(UTF8ToString(state)); });

EM_JS(void, setPageKeys, (double pendingKeys, double keysTaken), { Module.kestrano.keys(pendingKeys, keysTaken); });

EM_JS(void, setPageFreeKb, (double kilobytes), { Module.kestrano.freeKb(kilobytes); });

EM_JS(int, isStopped, (), { return Module.kestrano.stopped() ? 1 : 0; });

EM_JS(void, setPageLine, (const char* text), { Module.kestrano.line(UTF8ToString(text)); });

}  // namespace

void webPageSetState(const char* state) { setPageState(state); }

void webPageNoteKeys(std::size_t pendingKeys, std::uint64_t keysTaken) {
    setPageKeys(static_cast<double>(pendingKeys), static_cast<double>(keysTaken));
}

void webPageNoteFreeKb(std::uint64_t kilobytes) { setPageFreeKb(static_cast<double>(kilobytes)); }

void webPageShowLine(const std::string& text) { setPageLine(text.c_str()); }

bool webPageStopped() {
    return isStopped() != 0;
}
