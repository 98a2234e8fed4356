// The keyboard half of the seam in the page: the key queue, key waits that sleep until a key arrives, pauses.
#include "platform/web/web_events.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys/key_queue.h"
#include "platform/platform.h"
#include "platform/web/web_bell.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"
#include "platform/web/web_words.h"

namespace {

KeyQueue pendingKeys;
std::uint64_t keysTaken = 0;

// A key wait sleeps on a promise that the next key press resolves: no timer,
// no polling, nothing runs until the key comes.
EM_ASYNC_JS(void, sleepUntilKeyPress, (), { await Module.kestrano.keyPress(); });

EM_JS(void, wakeKeyWait, (), { Module.kestrano.wakeKeyWait(); });

void notePage() { webPageNoteKeys(keyQueueSize(pendingKeys), keysTaken); }

// A key that the program knows goes to it and does nothing in the page (no
// scrolling, no going back); any other key is left to the browser. The where
// key is answered in the page and never reaches the program.
EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* press, void*) {
    if (webPageStopped()) return EM_FALSE;
    webBellAllow();
    std::string code = webKeyCodeOf(*press);
    if (code.empty()) return EM_FALSE;
    if (webWordsAnswerWhereKey(code)) return EM_TRUE;
    keyQueuePush(pendingKeys, code);
    notePage();
    wakeKeyWait();
    return EM_TRUE;
}

std::string takeKey() {
    std::string code = keyQueueTake(pendingKeys);
    ++keysTaken;
    webWordsKeyTaken(code);
    notePage();
    return code;
}

}  // namespace

void webEventsStart() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKeyDown);
    notePage();
}

void webEventsQueueKeys(const std::vector<std::string>& codes) {
    if (codes.empty() || webPageStopped()) return;
    for (const std::string& code : codes) keyQueuePush(pendingKeys, code);
    notePage();
    wakeKeyWait();
}

bool webEventsKeysPending() {
    return !keyQueueEmpty(pendingKeys);
}

void webEventsStop() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// ---- The platform seam: keyboard and pauses ----------------------------------
// A run the page has stopped (another tab took the folder, another run took its
// place) ends at its next key, as a closed window ends: its keyboard and pads
// let go, so the page keeps nothing of it.

std::string platformPollKey() {
    if (webPageStopped()) throw PlatformQuit{};
    return keyQueueEmpty(pendingKeys) ? std::string() : takeKey();
}

std::string platformWaitKey() {
    webCanvasPresent();
    webWordsTell();
    webPageSetState("key");
    while (keyQueueEmpty(pendingKeys) && !webPageStopped()) sleepUntilKeyPress();
    if (webPageStopped()) throw PlatformQuit{};
    webPageSetState("running");
    return takeKey();
}

void platformPause(int milliseconds) {
    webCanvasPresent();
    webWordsTell();
    webPageSetState("pause");
    emscripten_sleep(static_cast<unsigned>(milliseconds > 0 ? milliseconds : 0));
    webPageSetState("running");
}
