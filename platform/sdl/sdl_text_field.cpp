// The text field's half of the seam in the window: SDL's text input, an on-screen keyboard, the pads' name entry.
#include <SDL.h>

#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_pad.h"

namespace {

bool waiting = false;

}  // namespace

// A machine without an on-screen keyboard keeps SDL's text input running the
// whole time (platform/sdl/sdl_platform.cpp), since typed characters are keys
// everywhere in the program; one with such a keyboard has it up in text fields only.
void platformTextFieldWaiting(const std::string& text) {
    sdlPadTextFieldWaiting(text, sdlKeysPending());
    if (waiting) return;
    waiting = true;
    SDL_StartTextInput();
}

void platformTextFieldDone() {
    waiting = false;
    sdlPadTextFieldDone();
    if (SDL_HasScreenKeyboardSupport()) SDL_StopTextInput();
}
