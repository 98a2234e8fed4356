// Turns SDL key presses and typed text into the program's key codes.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// What a key press asks of the window itself rather than of the program.
enum class WindowKey { NONE, TOGGLE_FULLSCREEN, SCREENSHOT };

WindowKey windowKeyOf(const SDL_KeyboardEvent& press);

// The key code of a key that types no character (arrows, F-keys, ENTER, ESC ...),
// or "" when the press gives none; printable characters arrive as text.
std::string keyCodeOfPress(const SDL_KeyboardEvent& press);

// One key code per character of typed text from code 32 to 126; any other
// character is dropped.
std::vector<std::string> keyCodesOfText(const char* utf8);
