// The event loop behind the keyboard half of the seam: the key queue, waiting, pausing, the close button.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/keys/key_queue.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_bell.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_pad.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr std::uint64_t NO_DEADLINE = 0;

KeyQueue pendingKeys;
bool quitRequested = false;
bool textOfLastPressHidden = false;  // the last key press gave its own key code for its text

void queueKey(const std::string& code) { keyQueuePush(pendingKeys, code); }

void queueKeys(const std::vector<std::string>& codes) {
    for (const std::string& code : codes) queueKey(code);
}

void runWindowKey(WindowKey action) {
    if (action == WindowKey::TOGGLE_FULLSCREEN) windowToggleFullscreen();
    if (action == WindowKey::SCREENSHOT) windowSaveScreenshot();
}

void handleKeyDown(const SDL_KeyboardEvent& press) {
    SDL_Keycode key = press.keysym.sym;
    Uint16 mod = press.keysym.mod;
    textOfLastPressHidden = pressHidesItsText(key, mod);
    WindowKey action = windowKeyOf(key, mod);
    if (action == WindowKey::NONE) {
        queueKey(keyCodeOfPress(key, mod));
    } else if (!press.repeat) {
        runWindowKey(action);
    }
}

// The text of a press follows its key event; ALT with a letter has given its key already.
void handleText(const char* utf8) {
    if (textOfLastPressHidden) {
        textOfLastPressHidden = false;
        return;
    }
    for (const std::string& code : keyCodesOfText(utf8)) queueKey(code);
}

void handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quitRequested = true; break;
        case SDL_KEYDOWN: handleKeyDown(event.key); break;
        case SDL_TEXTINPUT: handleText(event.text.text); break;
        case SDL_WINDOWEVENT: windowHandleEvent(event.window); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: windowRestore(); break;
        default: queueKeys(sdlPadKeysOf(event)); break;
    }
}

void pumpEvents() {
    sdlPadOpenIfAsked();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    queueKeys(sdlPadRepeats());
}

// The earlier of two deadlines, either of which may be NO_DEADLINE.
std::uint64_t earlier(std::uint64_t a, std::uint64_t b) {
    if (a == NO_DEADLINE) return b;
    if (b == NO_DEADLINE) return a;
    return a < b ? a : b;
}

enum class Woken { EVENT, PAD_KEYS, DEADLINE };

// Sleeps until an event arrives, a held pad button repeats, or `deadline`
// passes (never, for NO_DEADLINE), waking meanwhile to let the bell close its
// device and to look for pads plugged in. DEADLINE also when SDL cannot wait.
Woken waitForEvent(SDL_Event& event, std::uint64_t deadline) {
    for (;;) {
        std::uint64_t wake = earlier(earlier(deadline, bellIdleDeadline()), sdlPadDeadline());
        bool got = sdlPadWaitEvent(event, wake);
        bellCloseIfIdle();
        if (got) return Woken::EVENT;
        std::size_t before = keyQueueSize(pendingKeys);
        queueKeys(sdlPadRepeats());
        if (keyQueueSize(pendingKeys) != before) return Woken::PAD_KEYS;
        if (wake == NO_DEADLINE) return Woken::DEADLINE;
        if (deadline != NO_DEADLINE && SDL_GetTicks64() >= deadline) return Woken::DEADLINE;
    }
}

void throwIfQuit() {
    if (quitRequested) throw PlatformQuit{};
}

}  // namespace

bool sdlKeysPending() {
    return !keyQueueEmpty(pendingKeys);
}

// ---- The platform seam: keyboard and pauses ----------------------------------

std::string platformPollKey() {
    pumpEvents();
    throwIfQuit();
    return keyQueueTake(pendingKeys);
}

std::string platformWaitKey() {
    windowPresent();
    pumpEvents();
    SDL_Event event;
    while (keyQueueEmpty(pendingKeys) && !quitRequested) {
        Woken woken = waitForEvent(event, NO_DEADLINE);
        if (woken == Woken::DEADLINE) throw PlatformQuit{};  // no more events will ever come
        if (woken == Woken::EVENT) handleEvent(event);
    }
    throwIfQuit();
    return keyQueueTake(pendingKeys);
}

void platformPause(int milliseconds) {
    windowPresent();
    std::uint64_t deadline = SDL_GetTicks64() + static_cast<std::uint64_t>(milliseconds > 0 ? milliseconds : 0);
    SDL_Event event;
    pumpEvents();
    while (!quitRequested && SDL_GetTicks64() < deadline) {
        Woken woken = waitForEvent(event, deadline);
        if (woken == Woken::DEADLINE) break;
        if (woken == Woken::EVENT) handleEvent(event);
    }
}
