// Opening and closing the SDL window that the program's screen and keyboard live in.
#pragma once

#include <string>

// Opens the window and readies the keyboard; false, with SDL's reason in
// `error`, when there is no display to open it on.
bool sdlPlatformOpen(std::string& error);

// Closes the window and the sound, and shuts SDL down.
void sdlPlatformClose();

// Names the folder that F12 writes its pictures into (as UTF-8), made at the
// first picture; without it, the folder of KESTRANO_PICTURES or else the
// current one.
void sdlSetPicturesFolder(const std::string& folder);
