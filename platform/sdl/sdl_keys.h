// Turns SDL key presses and typed text into the program's key codes: pure functions, no window needed.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// What a key press asks of the window itself rather than of the program.
enum class WindowKey { NONE, TOGGLE_FULLSCREEN, SCREENSHOT };

// FULL_SCREEN_KEY or ALT with ENTER toggles full screen, PICTURE_KEY takes a picture (platform/keys/pc_keys.h);
// every other press is the program's.
WindowKey windowKeyOf(SDL_Keycode key, Uint16 mod);

// The key code of a key that types no character (arrows, F-keys, ENTER, ESC ...)
// or of ALT with a letter (a zero and the letter key's scan code), or "" when the
// press gives none; printable characters arrive as text.
std::string keyCodeOfPress(SDL_Keycode key, Uint16 mod);

// True when the press gives its own key code for a letter (ALT with it), so that
// the text the same press types is no key.
bool pressHidesItsText(SDL_Keycode key, Uint16 mod);

// One key code per character of typed text that code page 437 has among its
// printable characters (platform/characters/code_page_437.h), as that character's code:
// "Zo\xC3\xAB" gives "Z", "o" and "\x89"; any other character is dropped.
std::vector<std::string> keyCodesOfText(const char* utf8);
