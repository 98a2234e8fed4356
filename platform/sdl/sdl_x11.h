// On X11: the window's end kept from failing on a late wake-up, and what the window manager (if any) can do.
#pragma once

#include <SDL.h>

// Puts in the error handler that lets the late wake-up pass. Called before SDL starts, so that SDL,
// which puts its own in front while it runs, goes back to this one as it ends.
void x11TolerateLateWakeUps();

struct _XDisplay;  // Xlib's Display

// The window's X11 connection and id; false when the window is not on X11.
bool x11WindowOf(SDL_Window* window, _XDisplay*& display, unsigned long& id);

// Notes the window's X11 id for the handler; does nothing when the window is not on X11.
void x11NoteWindow(SDL_Window* window);

// True when a window manager runs on the window's screen (one has taken the root window's
// redirection, so it places and frames windows); true too when the window is not on X11.
bool x11WindowManagerRuns(SDL_Window* window);

// True when a window manager runs that takes a window to full screen when asked (it lists
// _NET_WM_STATE_FULLSCREEN among what it supports); true too when the window is not on X11.
bool x11WindowManagerTakesFullscreen(SDL_Window* window);
