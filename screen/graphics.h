// The graphics screen: modes, coordinates, clearing, and the bevelled box.
#pragma once

#include "screen/colours.h"

// Switches to the 640 x 480, 16-colour graphics screen; it is black afterwards.
void enterGraphicsMode();

// Switches to the 80 x 25 text screen, cleared.
void enterTextMode();

// Fills the whole graphics screen with colour 0.
void clearScreen();

// A coordinate taken to the nearest pixel (an exact half to the even
// neighbour); outside -32768 to 32767 it raises ProgramError 6.
int pixelCoordinate(float value);

// A colour held as a number, taken to the nearest integer.
int colourIndex(float value);

// A rectangle with a one-pixel light left and top edge, a one-pixel dark
// bottom and right edge and a filled inside.
void drawBevelBox(float x1, float y1, float x2, float y2, int face, int light, int dark);

// The same in a colour set: face, light edge, dark edge.
void drawBevelBox(float x1, float y1, float x2, float y2, ColourSet colours);

// Blanks the screen below the banner, as the menu and the screens it leads to
// begin: a black box from pixel row 100 to the bottom.
void clearBelowBanner();
