// The one graphics fixture of the tests and the benchmarks: a fresh headless run on the black graphics screen.
#pragma once

#include <utility>

#include "platform/headless/headless.h"
#include "platform/screen/indexed_surface.h"
#include "screen/graphics.h"

// Starts a fresh headless run with `setup` (its keys, clock, free memory) and
// switches to the graphics screen, black; false when the setup is refused.
inline bool startGraphics(HeadlessSetup setup = {}) {
    bool started = headlessStart(std::move(setup));
    enterGraphicsMode();
    return started;
}

// The colour index of a pixel of the screen as it stands.
inline int pixelAt(int x, int y) { return surfaceGetPixel(screenState().surface, x, y); }

// Paints the whole surface one colour, so that what is drawn black shows.
inline void fillScreen(int colour) { surfaceFillRect(screenState().surface, 0, 0, 639, 479, colour); }
