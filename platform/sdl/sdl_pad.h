// Gamepads in the window: SDL's game controllers, plugged in or pulled out while the game runs, as PC key codes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// Starts SDL's game controllers, with SDL's own mappings, those of
// SDL_GAMECONTROLLERCONFIG and those of a gamecontrollerdb.txt in the current
// folder, if there is one. Without them the game plays on the keyboard alone.
void sdlPadOpen();
void sdlPadClose();

// Asks for sdlPadOpen at the first look for events (sdlPadOpenIfAsked), so
// that the controllers' start, slower than the window's own under Wine, passes
// while the first screen shows (the check screen's pause) rather than before it.
void sdlPadOpenAtFirstLook();
void sdlPadOpenIfAsked();

// The key codes of a controller event (a button, the left stick); a pad
// plugged in is opened, one pulled out closed. Nothing for any other event.
std::vector<std::string> sdlPadKeysOf(const SDL_Event& event);

// The repeats of a held button or direction due by now.
std::vector<std::string> sdlPadRepeats();

// When the event loop should wake next for the pads, in SDL ticks: a repeat,
// or while no pad is open, the next look for one plugged in; 0 for never.
std::uint64_t sdlPadDeadline();

// Waits for the next event until `wakeTicks` (0: no end), as SDL_WaitEvent and
// SDL_WaitEventTimeout do; false when none came.
bool sdlPadWaitEvent(SDL_Event& event, std::uint64_t wakeTicks);

// The text field waits holding `text`, with `keysPending` keys it has not
// taken yet; and it is done.
void sdlPadTextFieldWaiting(const std::string& text, bool keysPending);
void sdlPadTextFieldDone();

// True while key codes wait in the window's queue (platform/sdl/sdl_events.cpp).
bool sdlKeysPending();

// The pads open now.
int sdlPadCount();
