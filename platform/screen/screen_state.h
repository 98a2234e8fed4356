// The screen state every backend shares: the indexed surface, the text screen and which one is shown.
#pragma once

#include "platform/screen/indexed_surface.h"
#include "platform/screen/pixel_rects.h"
#include "platform/screen/screen_words.h"
#include "platform/screen/text_screen.h"

// The program draws into this through the graphics and text half of
// platform/platform.h (platform/screen_seam.cpp); a backend reads it to show
// it, to take a picture of it, or to hand it to the tests.
struct ScreenState {
    IndexedSurface surface;
    TextScreen text;
    bool inGraphics = false;  // which of the two is shown
    // What changed of the screen shown since a backend last showed it: parts
    // of the surface, or on the text screen any change at all.
    PixelRects changed;
    // What the graphics surface shows in words, as the program told it
    // (platform/platform.h), for those who do not see it.
    ScreenWords words;
    // Whether the words are kept: a backend with someone to tell them (the
    // page's reader, the headless trace) keeps them; the window, which tells
    // no one, keeps none and draws for the drawing's cost alone.
    bool keepsWords = true;
};

// The one screen state of the program.
ScreenState& screenState();

// Back to a cleared text screen and a black surface, as the program starts with,
// its words kept or not.
void resetScreenState(bool keepsWords);
