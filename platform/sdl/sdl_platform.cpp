// Starts SDL light (software rendering, no audio until the first bell, pads at the first look), opens the window.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/sdl_bell.h"
#include "platform/sdl/sdl_pad.h"
#include "platform/screen/screen_state.h"
#include "platform/sdl/sdl_quiet.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sdl_x11.h"

namespace {

// Video drivers SDL falls back on when there is no display; they show nothing.
const std::array<std::string_view, 2> INVISIBLE_DRIVERS = {"offscreen", "dummy"};

// The software renderer straight into the window keeps the process small; OpenGL
// without a GPU costs about a hundred megabytes.
void preferLightRendering() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Wayland's client library says on stderr why it found no display; the error
// line of our own says it once.
bool initVideo() {
    StderrMuted muted;
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

// True when SDL found no display and chose a driver that shows nothing, unless
// SDL_VIDEODRIVER asked for that one.
bool onInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::getenv("SDL_VIDEODRIVER")) return false;
    for (std::string_view invisible : INVISIBLE_DRIVERS) {
        if (invisible == driver) return true;
    }
    return false;
}

bool startSdl(std::string& error) {
    x11TolerateLateWakeUps();
    if (!initVideo()) {
        error = SDL_GetError();
        return false;
    }
    if (!onInvisibleDriver()) return true;
    error = "no display found (DISPLAY and WAYLAND_DISPLAY are unset or unreachable)";
    SDL_Quit();
    return false;
}

}  // namespace

bool sdlPlatformOpen(std::string& error) {
    preferLightRendering();
    if (!startSdl(error)) return false;
    if (!windowOpen(error)) {
        SDL_Quit();
        return false;
    }
    resetScreenState(false);  // the window tells no one what it shows
    // Typed characters are keys everywhere; an on-screen keyboard comes up in text fields only.
    if (!SDL_HasScreenKeyboardSupport()) SDL_StartTextInput();
    windowPresent();
    sdlPadOpenAtFirstLook();
    return true;
}

void sdlPlatformClose() {
    bellFinish();
    sdlPadClose();
    SDL_StopTextInput();
    windowClose();
    SDL_Quit();
}

void sdlSetPicturesFolder(const std::string& folder) {
    windowSetPicturesFolder(folder);
}
