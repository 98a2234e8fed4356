// Key codes the program acts on, and waiting for keys.
#pragma once

#include <string>

#include "platform/platform.h"

extern const std::string KEY_UP;     // zero, then "H"
extern const std::string KEY_DOWN;   // zero, then "P"
extern const std::string KEY_LEFT;   // zero, then "K"
extern const std::string KEY_RIGHT;  // zero, then "M"
extern const std::string KEY_F1;     // zero, then ";"
extern const std::string KEY_ENTER;  // character 13
extern const std::string KEY_ESC;    // character 27
extern const std::string KEY_BACKSPACE;  // character 8

// Waits until a key code is pending and takes it; a key typed ahead is taken at once. The menus' and
// screens' wait: a game's key loop waits through its inputs instead (kit/game_inputs.h).
std::string waitForKey();

// Reads key codes until none is pending, and drops them.
void discardPendingKeys();
