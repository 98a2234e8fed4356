// The window: a 640 x 480 frame scaled by a whole factor, fullscreen toggling, screenshots.
#pragma once

#include <SDL.h>

#include <string>

// Creates the window, its renderer and the frame texture; false with the reason in `error`.
bool windowOpen(std::string& error);
void windowClose();

// Converts the current screen into the frame and shows it.
void windowPresent();

// Shows the last presented frame again, e.g. after the window was uncovered.
void windowReshow();

// Hands the whole frame to the renderer again and shows it, after the renderer lost its textures.
void windowRestore();

// Acts on window events (exposure, resizing) by showing the frame again.
void windowHandleEvent(const SDL_WindowEvent& event);

void windowToggleFullscreen();

// Names the folder (UTF-8) the pictures go to, which comes before the environment's KESTRANO_PICTURES.
void windowSetPicturesFolder(const std::string& folder);

// Writes the screen as the program sees it to KESTRANO-nnn.png in the current folder (or in the
// folder windowSetPicturesFolder or else the environment's KESTRANO_PICTURES names), the first number whose name exists
// in no form (never through a symbolic link).
void windowSaveScreenshot();
