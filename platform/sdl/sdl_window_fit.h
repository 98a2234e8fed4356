// The window's place on the screen: the largest whole scale that fits at the start, and full screen and
// back, with a window manager or without one.
#pragma once

#include <SDL.h>

// Gives the new, still hidden window the largest whole scale of the 640 x 480 frame whose window,
// with the frame a window manager puts around it, fits the display's usable area (at least 1),
// centres it and shows it. Once shown, the window manager's real frame corrects the first guess.
void fitFirstScale(SDL_Window* window);

// True while the window fills the screen, in either way of the two below.
bool fitIsFullscreen(SDL_Window* window);

// Full screen and back. A window manager that takes windows to full screen is asked to; without one
// (a kiosk, a bare X session) the window itself is laid over the whole display without a border and
// later given back its place and size, which needs nobody's help.
void fitToggleFullscreen(SDL_Window* window);
