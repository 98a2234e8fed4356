// Turns the page's key presses into the program's key codes.
#pragma once

#include <emscripten/html5.h>

#include <string>

// The key code of a press, or "" when the program has no use for that key.
std::string webKeyCodeOf(const EmscriptenKeyboardEvent& press);
