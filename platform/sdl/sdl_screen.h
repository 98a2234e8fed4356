// The screen the program draws on: the indexed surface, the text screen and which one is shown.
#pragma once

#include "platform/indexed_surface.h"
#include "platform/screen_image.h"
#include "platform/text_screen.h"

struct ShownScreen {
    IndexedSurface surface;
    TextScreen text;
    bool inGraphics = false;
};

ShownScreen& shownScreen();

// Back to a cleared text screen, as the program starts with.
void resetShownScreen();

// What the program sees, as RGB: 640 x 480 graphics, or the 640 x 400 text image.
RgbImage imageOfShownScreen();
